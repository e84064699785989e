#include "app/KestrinIllusion6.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/bare_accelerator.h"
#include "app/event_guard.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/stimulus_drawings.h"
#include "ui/text_colour.h"
#include "ui/window_font.h"
#include "ui/window_geometry.h"

using kestrin::Guarded;
using kestrin::SetTextColour;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);
const QColor kBlack(0, 0, 0);

// Where the save goes until another path is typed.
constexpr const char* kDefaultSavePath = "c:\\stimulus.bmp";

// A field takes text of any length: the toolkit would cut it at 32767 characters.
void TakeAnyLength(QLineEdit& edit) {
    edit.setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace

TForm1::TForm1(kestrin::ChunkWriter writeChunk) : writeChunk_(std::move(writeChunk)) {
    LoadLayout();
    SetTabSequence();
    ConnectEvents();
    kestrin::RunGuarded([this] { FormCreate(this); });
}

void TForm1::LoadLayout() {
    setWindowTitle(
        QStringLiteral("基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））"));
    setFont(kestrin::WindowFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
    move(4, 13);
    resize(kestrin::kClientSize);
    // Smaller, the window would cut off the comparison panel and the controls at its edges.
    setMinimumSize(kestrin::kClientSize);

    Image1 = new kestrin::TImage(this);
    Image1->setGeometry(kestrin::kTestPanelGeometry);
    BitBtn1 = new kestrin::TBitBtn(this);
    BitBtn1->setGeometry(896, 620, 109, 53);
    Button1 = new kestrin::TButton(QStringLiteral("図形描画"), this);
    Button1->setGeometry(488, 512, 117, 45);
    SetTextColour(*Button1, QPalette::ButtonText, kBlack);
    Edit1 = NewFieldEdit(kestrin::FieldInControl("Edit1"), 280, 572);
    SetTextColour(*Edit1, QPalette::Text, kBlue);
    Label1 = NewFieldLabel(kestrin::FieldInControl("Edit1"), 12, 576);
    Label2 = NewUnitLabel(kestrin::FieldInControl("Edit2"), 344, 548);
    Edit2 = NewFieldEdit(kestrin::FieldInControl("Edit2"), 280, 544);
    SetTextColour(*Edit2, QPalette::Text, kBlack);
    Label4 = NewUnitLabel(kestrin::FieldInControl("Edit1"), 344, 576);
    Edit5 = NewFieldEdit(kestrin::FieldInControl("Edit5"), 280, 636);
    Edit6 = NewFieldEdit(kestrin::FieldInControl("Edit6"), 280, 664);
    Label10 = NewUnitLabel(kestrin::FieldInControl("Edit5"), 344, 640);
    Label11 = NewUnitLabel(kestrin::FieldInControl("Edit6"), 344, 668);
    Label3 = NewFieldLabel(kestrin::FieldInControl("Edit2"), 12, 548);
    Label8 = NewFieldLabel(kestrin::FieldInControl("Edit5"), 12, 640);
    Label9 = NewFieldLabel(kestrin::FieldInControl("Edit6"), 12, 668);
    Edit7 = NewFieldEdit(kestrin::FieldInControl("Edit7"), 280, 604);
    Label12 = NewFieldLabel(kestrin::FieldInControl("Edit7"), 12, 608);
    Label13 = NewUnitLabel(kestrin::FieldInControl("Edit7"), 344, 608);
    Label14 = NewFieldLabel(kestrin::FieldInControl("Edit8"), 180, 456);
    Edit8 = NewFieldEdit(kestrin::FieldInControl("Edit8"), 280, 452);
    Label15 = NewUnitLabel(kestrin::FieldInControl("Edit8"), 344, 456);
    Edit9 = NewFieldEdit(kestrin::FieldInControl("Edit9"), 280, 420);
    Label16 = NewFieldLabel(kestrin::FieldInControl("Edit9"), 168, 424);
    Label17 = NewUnitLabel(kestrin::FieldInControl("Edit9"), 344, 424);
    Edit10 = NewFieldEdit(kestrin::FieldInControl("Edit10"), 280, 480);
    Label18 = NewFieldLabel(kestrin::FieldInControl("Edit10"), 180, 484);
    Label19 = NewUnitLabel(kestrin::FieldInControl("Edit10"), 344, 484);
    Edit11 = NewFieldEdit(kestrin::FieldInControl("Edit11"), 280, 512);
    Label20 = NewFieldLabel(kestrin::FieldInControl("Edit11"), 180, 516);
    Label21 = NewUnitLabel(kestrin::FieldInControl("Edit11"), 344, 516);
    RadioGroup1 = NewFigureKindGroup(kestrin::FieldInControl("RadioGroup1"));
    RadioGroup1->setGeometry(468, 572, 161, 125);
    Edit12 = NewFieldEdit(kestrin::FieldInControl("Edit12"), 4, 468);
    Label22 = NewFieldLabel(kestrin::FieldInControl("Edit12"), 0, 444);
    Image2 = new kestrin::TImage(this);
    Image2->setGeometry(kestrin::kComparisonPanelGeometry);
    SpinEdit1 = NewSpinEdit(kestrin::FieldInControl("SpinEdit1"), 460);
    SetTextColour(*SpinEdit1, QPalette::Text, kRed);
    SpinEdit2 = NewSpinEdit(kestrin::FieldInControl("SpinEdit2"), 420);
    SetTextColour(*SpinEdit2, QPalette::Text, kBlack);
    Label5 = NewFieldLabel(kestrin::FieldInControl("SpinEdit1"), 484, 464);
    Label6 = NewFieldLabel(kestrin::FieldInControl("SpinEdit2"), 484, 428);
    Label23 = NewUnitLabel(kestrin::FieldInControl("Edit12"), 64, 472);
    Label24 = NewUnitLabel(kestrin::FieldInControl("SpinEdit2"), 736, 428);
    Label25 = NewUnitLabel(kestrin::FieldInControl("SpinEdit1"), 736, 464);
    Label26 = NewLabel("テスト刺激", 0, 20);
    Label27 = NewLabel("比較刺激", 916, 20);
    Button3 = new kestrin::TButton(QStringLiteral("テスト刺激を保存"), this);
    Button3->setGeometry(680, 584, 157, 37);
    Edit3 = NewEdit(QString::fromUtf8(kDefaultSavePath), 680, 644, 193);
    Label28 = NewLabel("保存先とファイル名", 680, 624);
    Label32 = NewLabel("データの保存機能はありません", 680, 676);
    SetTextColour(*Label32, QPalette::WindowText, kTeal);
    Label7 = NewLabel("比較刺激の長さを100とした時のテスト刺激の", 624, 508);
    SetTextColour(*Label7, QPalette::WindowText, kRed);
    Label29 = NewLabel("長さを量的に見積もる。", 624, 536);
    SetTextColour(*Label29, QPalette::WindowText, kRed);
}

// Labels size themselves to their caption in the window font; only their corner is fixed.
QLabel* TForm1::NewLabel(const char* caption, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFontMetrics metrics = label->fontMetrics();
    label->setGeometry(left, top, metrics.horizontalAdvance(label->text()), metrics.height());
    return label;
}

QLineEdit* TForm1::NewEdit(const QString& text, int left, int top, int width) {
    auto* edit = new QLineEdit(text, this);
    edit->setGeometry(left, top, width, 27);
    TakeAnyLength(*edit);
    return edit;
}

QLabel* TForm1::NewFieldLabel(const kestrin::FieldSpec& field, int left, int top) {
    return NewLabel(std::string(field.label).c_str(), left, top);
}

QLabel* TForm1::NewUnitLabel(const kestrin::FieldSpec& field, int left, int top) {
    return NewLabel(std::string(kestrin::UnitCaption(field.unit)).c_str(), left, top);
}

QLineEdit* TForm1::NewFieldEdit(const kestrin::FieldSpec& field, int left, int top) {
    return NewEdit(QString::number(field.defaultValue), left, top);
}

kestrin::TRadioGroup* TForm1::NewFigureKindGroup(const kestrin::FieldSpec& field) {
    QStringList captions;
    for (const kestrin::FigureKindSpec& kind : kestrin::kFigureKindSpecs) {
        captions.append(QString::fromUtf8(kind.caption.data(), kind.caption.size()));
    }
    return new kestrin::TRadioGroup(QString::fromUtf8(field.label.data(), field.label.size()),
                                    captions, this);
}

kestrin::TSpinEdit* TForm1::NewSpinEdit(const kestrin::FieldSpec& field, int top) {
    auto* spinEdit = new kestrin::TSpinEdit(this);
    spinEdit->SetValue(field.defaultValue);
    spinEdit->setGeometry(656, top, 73, 29);
    TakeAnyLength(*spinEdit);
    return spinEdit;
}

void TForm1::SetTabSequence() {
    std::vector<QWidget*> sequence{BitBtn1, Button1, Edit1, Edit2,  Edit5, Edit6,
                                   Edit7,   Edit8,   Edit9, Edit10, Edit11};
    for (int item = 0; item < RadioGroup1->ItemCount(); ++item) {
        sequence.push_back(&RadioGroup1->Item(item));
    }
    sequence.insert(sequence.end(), {Edit12, SpinEdit1, SpinEdit2, Button3, Edit3});
    for (std::size_t index = 1; index < sequence.size(); ++index) {
        setTabOrder(sequence[index - 1], sequence[index]);
    }
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

// Connected only once the defaults are in, so that building the window starts no drawing.
void TForm1::ConnectEvents() {
    // C alone clicks the close button wherever the focus is on a control that types no text.
    auto* closeAccelerator = new kestrin::BareAccelerator(*BitBtn1, Qt::Key_C);
    for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button3),
                             static_cast<QWidget*>(BitBtn1)}) {
        control->installEventFilter(closeAccelerator);
    }
    for (int index = 0; index < RadioGroup1->ItemCount(); ++index) {
        RadioGroup1->Item(index).installEventFilter(closeAccelerator);
    }
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(Button1); }));
    connect(Edit6, &QLineEdit::textChanged, this, Guarded([this] { Button1Click(Edit6); }));
    connect(RadioGroup1, &kestrin::TRadioGroup::Click, this,
            Guarded([this] { RadioGroup1Click(RadioGroup1); }));
    connect(SpinEdit1, &QLineEdit::textChanged, this,
            Guarded([this] { SpinEdit1Change(SpinEdit1); }));
    connect(SpinEdit2, &QLineEdit::textChanged, this,
            Guarded([this] { SpinEdit2Change(SpinEdit2); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(Button3); }));
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    // Repaints after the handler, showing whatever the drawing got to, a failed one included.
    Image1->update();
    kestrin::DrawTestStimulus(Image1->Panel(), fields_);
    Button2Click(this);
}

void TForm1::RadioGroup1Click(QObject* /*Sender*/) {
    Button1Click(this);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    Button1Click(this);
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    Image2->update();
    kestrin::DrawComparisonStimulus(Image2->Panel(), fields_);
}

void TForm1::SpinEdit1Change(QObject* /*Sender*/) {
    Button2Click(this);
}

void TForm1::SpinEdit2Change(QObject* /*Sender*/) {
    Button2Click(this);
}

void TForm1::Button3Click(QObject* /*Sender*/) {
    kestrin::SaveStimulusFile(Edit3->text().toStdString(), Image1->Panel().Pixels(), writeChunk_);
    Button1->setFocus(Qt::OtherFocusReason);
}
