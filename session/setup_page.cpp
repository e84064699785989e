/*
 * Builds the setup form from the defaults and lets the observer start a session from it. TryStart
 * copies the defaults, overwrites them with the widgets' values, checks the seed itself, and hands
 * the rest to start_, showing whatever message start_ returns. seedRefused_ links TryStart to the
 * seed field's change handler, so a seed error disappears once the seed reads correctly again.
 */
#include "session/setup_page.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <charconv>

#include "experiment/method_table.h"
#include "experiment/session_plan.h"
#include "session/session_messages.h"

namespace kestrin {
namespace {

// The edit takes all spare width, and zero margins keep the row aligned with the form's other
// fields.
QWidget* Row(QWidget* parent, QLineEdit* edit, QPushButton* button) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

}  // namespace

SetupPage::SetupPage(const SessionArguments& defaults, const QString& resultsFolder,
                     std::function<QString(const SessionArguments&)> start, QWidget* parent)
    : QWidget(parent), defaults_(defaults), start_(std::move(start)) {
    Participant = new QLineEdit(QString::fromStdString(defaults.participant.value_or("")), this);
    MethodChoice = new QComboBox(this);
    for (const MethodSpec& spec : kMethodSpecs) {
        MethodChoice->addItem(MethodName(spec.method));
    }
    // The Method's numeric value is used as the combo index, so entry i must be the method whose
    // value is i.
    MethodChoice->setCurrentIndex(static_cast<int>(defaults.method));
    Plan = new QLineEdit(QString::fromStdString(defaults.plan.value_or("")), this);
    Plan->setPlaceholderText(tr("built-in: %1 figure kinds x fin angles %2")
                                 .arg(kFigureKinds.size())
                                 .arg(QString::fromStdString(BuiltinFinAngleList())));
    ChoosePlan = new QPushButton(tr("Choose..."), this);
    Repeats = new QSpinBox(this);
    // Starting at 1 keeps the page from ever sending zero repeats; a default outside the range is
    // clamped by the spin box.
    Repeats->setRange(1, static_cast<int>(kMaxRepeats));
    Repeats->setValue(static_cast<int>(defaults.repeats));
    Seed = new QLineEdit(defaults.seed ? QString::number(*defaults.seed) : QString(), this);
    Seed->setPlaceholderText(tr("drawn at random"));
    Results = new ElidedPathEdit(resultsFolder, this);
    ChooseResults = new QPushButton(tr("Choose..."), this);
    Interval = new QSpinBox(this);
    Interval->setRange(0, kMaxIntervalMs);
    Interval->setSuffix(QStringLiteral(" ms"));
    Interval->setValue(defaults.intervalMs);
    Start = new QPushButton(tr("Start"), this);
    Start->setDefault(true);
    Message = new QLabel(this);
    Message->setWordWrap(true);
    Message->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    form->addRow(tr("Participant ID"), Participant);
    form->addRow(tr("Method"), MethodChoice);
    form->addRow(tr("Plan"), Row(this, Plan, ChoosePlan));
    form->addRow(tr("Repeats"), Repeats);
    form->addRow(tr("Seed"), Seed);
    form->addRow(tr("Results folder"), Row(this, Results, ChooseResults));
    form->addRow(tr("Blank interval"), Interval);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(160, 60, 160, 60);
    layout->addLayout(form);
    layout->addWidget(Start, 0, Qt::AlignRight);
    layout->addWidget(Message);
    layout->addStretch(1);

    connect(ChoosePlan, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Plan"), Plan->text(),
                                                          tr("CSV plans (*.csv);;All files (*)"));
        // An empty path means the dialog was cancelled, so the previous text stays.
        if (!path.isEmpty()) {
            Plan->setText(path);
        }
    });
    connect(ChooseResults, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, tr("Results folder"), Results->text());
        if (!folder.isEmpty()) {
            Results->setText(folder);
        }
    });
    connect(Seed, &QLineEdit::textChanged, this, [this] {
        std::optional<std::uint64_t> seed;
        // Only the seed's own error is cleared, and only once the text reads correctly, an empty
        // field included; messages from start_ leave seedRefused_ false and stay.
        if (seedRefused_ && ReadSeed(seed)) {
            seedRefused_ = false;
            Message->clear();
        }
    });
    // Staircases run until they stop: repeats have no meaning for them.
    const auto followMethod = [this](int index) {
        Repeats->setEnabled(kMethodSpecs[static_cast<std::size_t>(index)].method !=
                            Method::Staircase);
    };
    // Applied once for the starting method, then on every change.
    followMethod(MethodChoice->currentIndex());
    connect(MethodChoice, &QComboBox::currentIndexChanged, this, followMethod);
    connect(Start, &QPushButton::clicked, this, [this] { TryStart(); });
    Participant->setFocus(Qt::OtherFocusReason);
}

void SetupPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TryStart();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SetupPage::TryStart() {
    // Starting from a copy of the defaults keeps any value the page has no field for.
    SessionArguments values = defaults_;
    values.participant = Participant->text().toStdString();
    values.method = kMethodSpecs[static_cast<std::size_t>(MethodChoice->currentIndex())].method;
    // Reset first so that an emptied field means the built-in plan even when the defaults named a
    // file.
    values.plan.reset();
    if (!Plan->text().isEmpty()) {
        values.plan = Plan->text().toStdString();
    }
    values.repeats = static_cast<std::size_t>(Repeats->value());
    // A refused seed stops here, before start_ runs and before the results folder and interval are
    // read.
    if (!ReadSeed(values.seed)) {
        seedRefused_ = true;
        Message->setText(tr("The seed must be a whole number from 0 to 18446744073709551615."));
        return;
    }
    values.results = Results->text().toStdString();
    values.intervalMs = Interval->value();
    // The returned text replaces any earlier message; an empty text clears it.
    Message->setText(start_(values));
}

// Leading and trailing spaces are trimmed, then from_chars must read the whole text as a decimal
// number with no sign. "42 " gives 42, "12x" stops early and fails, and a number too large for 64
// bits sets an error and fails.
bool SetupPage::ReadSeed(std::optional<std::uint64_t>& seed) const {
    seed.reset();
    const std::string text = Seed->text().trimmed().toStdString();
    if (text.empty()) {
        return true;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    seed = value;
    return true;
}

}  // namespace kestrin
