#pragma once

// The page that asks for a session's values when the command line gives no participant (or its
// resume question was escaped, the command line's values filled in): the
// participant ID, the method (named in the window's language), the plan (chosen through a file
// dialog; empty for the built-in design), the repeats (not for staircases, which run until they
// stop), the seed (empty for one drawn at random), the results folder (elided in the middle, whole
// in its tooltip) and the interval. Start, or Enter in any of the fields, hands the values on; a
// message below the button says what stopped a start, and a seed's error goes once the seed is
// mended or cleared.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "experiment/session_arguments.h"
#include "session/elided_path_edit.h"

namespace kestrin {

class SetupPage : public QWidget {
    Q_OBJECT

  public:
    // start tries a session with the values and returns the message of what went wrong, or an
    // empty text once the session is running.
    SetupPage(const SessionArguments& defaults, const QString& resultsFolder,
              std::function<QString(const SessionArguments&)> start, QWidget* parent);

    QLineEdit* Participant = nullptr;
    QComboBox* MethodChoice = nullptr;  // one entry per method, in the table's order
    QLineEdit* Plan = nullptr;
    QPushButton* ChoosePlan = nullptr;
    QSpinBox* Repeats = nullptr;
    QLineEdit* Seed = nullptr;
    ElidedPathEdit* Results = nullptr;
    QPushButton* ChooseResults = nullptr;
    QSpinBox* Interval = nullptr;
    QPushButton* Start = nullptr;
    QLabel* Message = nullptr;

  protected:
    // Enter that a field leaves to the page (line edits and spin boxes do) starts, as the default
    // button of a dialog would.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void TryStart();
    // The seed typed: empty for none; false when it is no whole number.
    bool ReadSeed(std::optional<std::uint64_t>& seed) const;

    SessionArguments defaults_;
    std::function<QString(const SessionArguments&)> start_;
    bool seedRefused_ = false;
};

}  // namespace kestrin
