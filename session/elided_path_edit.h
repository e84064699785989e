#pragma once

// A line edit for a folder path that, while it does not have the focus, shows the path elided in
// the middle, so that both the start and the folder's own name stay in sight; the whole path is
// its tooltip and its text(), and editing shows it whole.

#include <QLineEdit>

namespace kestrin {

class ElidedPathEdit : public QLineEdit {
    Q_OBJECT

  public:
    ElidedPathEdit(const QString& path, QWidget* parent);

    // What the field shows without the focus: the path, elided in the middle to fit.
    QString ShownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect TextRect() const;
};

}  // namespace kestrin
