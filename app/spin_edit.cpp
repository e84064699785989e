/*
 * Builds a line edit with two child arrow widgets at its right edge that step its integer value by
 * one. A left press on an arrow moves focus into the box, takes the mouse capture and starts a
 * timer. Each timeout steps while the pointer is over the arrow, and a release over it steps once
 * more. TSpinEdit reads its text as an integer (0 when it does not convert), writes the stepped
 * value back as text, and beeps on typed keys it refuses. resizeEvent fits the arrows inside the
 * frame, in the right margin the constructor reserves.
 */
#include "app/spin_edit.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "stimulus/text_to_int.h"
#include "stimulus/wrapping_int.h"
#include "ui/system_beep.h"

namespace kestrin {
namespace {

// Both arrows' width in pixels. The constructor reserves the same right text margin, so typed text
// does not run under the arrows.
constexpr int kArrowWidth = 16;

bool IsEnter(QChar character) {
    return character == u'\r' || character == u'\n';
}

bool IsControlCharacter(QChar character) {
    // The C0 range and DEL pass the filter, so keys whose text is such a character still reach
    // QLineEdit.
    return character.unicode() < 0x20 || character.unicode() == 0x7F;
}

bool IsNumberCharacter(QChar character) {
    // The separator is read from the system locale on every call, so "," is accepted wherever it
    // is the decimal point.
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-' ||
           QLocale::system().decimalPoint() == QString(character);
}

}  // namespace

SpinArrow::SpinArrow(TSpinEdit& spinEdit, Direction direction)
    : QWidget(&spinEdit), spinEdit_(spinEdit), direction_(direction) {
    // A click leaves keyboard focus in the edit box; mousePressEvent gives the box focus
    // explicitly.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // A coarse timer may fire up to 5 % early; the repeat must never come before its time.
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &SpinArrow::RepeatTick);
}

SpinArrow::~SpinArrow() {
    ReleaseMouseCapture(*this);
}

void SpinArrow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Dragging off a held arrow draws it raised again, matching the gating of repeats on
    // pointerOver_.
    const bool sunken = held_ && pointerOver_;
    qDrawShadePanel(&painter, rect(), palette(), sunken, 1, &palette().brush(QPalette::Button));
    QStyleOption arrow;
    arrow.initFrom(this);
    // The glyph is inset 3 by 2 pixels and shifts one pixel right and down while sunken.
    arrow.rect = rect().adjusted(3, 2, -3, -2).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    style()->drawPrimitive(
        direction_ == Direction::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
        &arrow, &painter, this);
}

void SpinArrow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    spinEdit_.setFocus(Qt::MouseFocusReason);
    TakeMouseCapture(*this);
    held_ = true;
    pointerOver_ = true;
    // Only the first wait is kFirstRepeatMs; RepeatTick shortens the interval on its first
    // timeout.
    repeatTimer_.start(kFirstRepeatMs);
    update();
}

void SpinArrow::mouseMoveEvent(QMouseEvent* event) {
    if (!held_) {
        return;
    }
    const bool over = rect().contains(event->position().toPoint());
    if (over != pointerOver_) {
        pointerOver_ = over;
        update();
    }
}

void SpinArrow::mouseReleaseEvent(QMouseEvent* event) {
    // A release after the press has already ended, for example through a lost capture, does
    // nothing.
    if (event->button() != Qt::LeftButton || !held_) {
        return;
    }
    const bool releasedOver = rect().contains(event->position().toPoint());
    EndPress();
    ReleaseMouseCapture(*this);
    // A release off the arrow ends the press without a step.
    if (releasedOver) {
        Step();
    }
}

void SpinArrow::MouseCaptureLost() {
    // Losing the capture ends the press without a step.
    EndPress();
}

void SpinArrow::RepeatTick() {
    if (!held_) {
        return;
    }
    // Set before stepping: a step whose drawing fails opens the error box, which stops the timer.
    repeatTimer_.setInterval(kRepeatMs);
    // Timeouts while the pointer is off the arrow keep the timer running, so returning over it
    // resumes stepping at kRepeatMs.
    if (pointerOver_) {
        Step();
    }
}

void SpinArrow::Step() {
    if (direction_ == Direction::Up) {
        spinEdit_.StepUp();
    } else {
        spinEdit_.StepDown();
    }
}

void SpinArrow::EndPress() {
    held_ = false;
    repeatTimer_.stop();
    update();
}

TSpinEdit::TSpinEdit(QWidget* parent)
    : QLineEdit(parent),
      upArrow_(*this, SpinArrow::Direction::Up),
      downArrow_(*this, SpinArrow::Direction::Down) {
    setTextMargins(0, 0, kArrowWidth, 0);
}

std::int32_t TSpinEdit::Value() const {
    std::int32_t value = 0;
    // Any failed conversion gives 0, whatever TryTextToInt left in value.
    return TryTextToInt(text().toStdString(), value) ? value : 0;
}

void TSpinEdit::SetValue(std::int32_t value) {
    const QString newText = QString::number(value);
    // Setting the same text again is skipped: SetValue(5) on "5" leaves the edit untouched.
    if (newText != text()) {
        setText(newText);
    }
}

void TSpinEdit::StepUp() {
    // Steps wrap at 32 bits: up from 2147483647 gives -2147483648.
    SetValue(WrapAdd(Value(), 1));
}

void TSpinEdit::StepDown() {
    SetValue(WrapAdd(Value(), -1));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    // The arrow keys step and are consumed, so they never move the cursor.
    if (event->key() == Qt::Key_Up) {
        StepUp();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        StepDown();
        return;
    }
    // A refused key beeps and never reaches QLineEdit.
    if (!AcceptsTypedText(*event)) {
        SystemBeep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TSpinEdit::AcceptsTypedText(const QKeyEvent& event) const {
    // With Ctrl held a key types a control character: copy, cut, paste, undo and the like.
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    // Keys with empty text, such as Shift or Home, skip the loop and are accepted.
    for (const QChar character : event.text()) {
        // Enter is refused although it is a control character, so Return beeps instead of reaching
        // QLineEdit.
        if (IsEnter(character) ||
            (!IsControlCharacter(character) && !IsNumberCharacter(character))) {
            return false;
        }
    }
    return true;
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    const int left = width() - border - kArrowWidth;
    const int innerHeight = height() - 2 * border;
    // The up arrow gets the smaller half: with height 25 and border 2, inner is 21, up is 10 and
    // down is 11, starting at y 12.
    const int upHeight = innerHeight / 2;
    upArrow_.setGeometry(left, border, kArrowWidth, upHeight);
    downArrow_.setGeometry(left, border + upHeight, kArrowWidth, innerHeight - upHeight);
}

}  // namespace kestrin
