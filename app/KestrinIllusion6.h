#pragma once

// The experiment window, TForm1, under the names of its original layout: its controls, their
// places and captions, the tab order and the handlers. The fields' labels, default texts and
// the figure kinds' items come from the field and kind tables; the drawings from stimulus/.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "app/buttons.h"
#include "app/form_fields.h"
#include "app/radio_group.h"
#include "app/spin_edit.h"
#include "export/stimulus_file.h"
#include "stimulus/field_table.h"
#include "ui/image_control.h"

// The experiment window: the parameter fields, the two stimulus panels, the figure kind, the
// save of the test stimulus and the close button. The controls are owned by the window.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // writeChunk performs each write of a save; tests pass one that fails part-way.
    explicit TForm1(kestrin::ChunkWriter writeChunk = kestrin::WriteAllBytes);

    // The two panels and their captions.
    kestrin::TImage* Image1 = nullptr;  // the test stimulus
    kestrin::TImage* Image2 = nullptr;  // the comparison stimulus
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;

    // The test figure's text fields, each with its caption and its unit or range; the
    // comparison drawing reads Edit5 to Edit11 as well.
    QLineEdit* Edit1 = nullptr;  // ShaftLength: the shaft's length in pixels
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;  // ShaftWidth: the shaft's width in pixels
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit5 = nullptr;  // FrameGrey: the outline's grey level, 0 black to 255 white
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit6 = nullptr;  // InnerGrey: the shaft's inside grey level; redraws as it changes
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Edit7 = nullptr;  // FrameThickness: the outline's pen width in pixels
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Edit9 = nullptr;  // FinGrey: the fins' grey level
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Edit8 = nullptr;  // FinThickness: the fins' pen width in pixels
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit10 = nullptr;  // FinLength: each fin's length in pixels
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Edit11 = nullptr;  // FinAngle: the fins' angle in degrees
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLineEdit* Edit12 = nullptr;  // PairGap: the stacked figures' gap in pixels
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;

    // The figure kind, item i being TFigureKind i.
    kestrin::TRadioGroup* RadioGroup1 = nullptr;

    // The comparison bar's sizes, each with its caption and unit; a change redraws the bar.
    kestrin::TSpinEdit* SpinEdit1 = nullptr;  // ComparisonLength in pixels
    QLabel* Label5 = nullptr;
    QLabel* Label25 = nullptr;
    kestrin::TSpinEdit* SpinEdit2 = nullptr;  // ComparisonHeight in pixels
    QLabel* Label6 = nullptr;
    QLabel* Label24 = nullptr;

    // The commands: draw both figures, save the test stimulus, close the window.
    kestrin::TButton* Button1 = nullptr;
    kestrin::TButton* Button3 = nullptr;
    QLineEdit* Edit3 = nullptr;  // the path the test stimulus is saved to
    QLabel* Label28 = nullptr;
    QLabel* Label32 = nullptr;
    kestrin::TBitBtn* BitBtn1 = nullptr;

    // The task put to the observer.
    QLabel* Label7 = nullptr;
    QLabel* Label29 = nullptr;

    // The test drawing on Image1, then the comparison drawing.
    void Button1Click(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    // The comparison drawing on Image2.
    void Button2Click(QObject* Sender);
    void SpinEdit1Change(QObject* Sender);
    void SpinEdit2Change(QObject* Sender);
    // Saves Image1 to the path in Edit3, then gives Button1 the focus.
    void Button3Click(QObject* Sender);

  private:
    void LoadLayout();
    void SetTabSequence();
    void ConnectEvents();
    QLabel* NewLabel(const char* caption, int left, int top);
    QLineEdit* NewEdit(const QString& text, int left, int top, int width = 57);
    // A field's label and the caption of its unit, from the field table.
    QLabel* NewFieldLabel(const kestrin::FieldSpec& field, int left, int top);
    QLabel* NewUnitLabel(const kestrin::FieldSpec& field, int left, int top);
    // An edit box of the default width holding the field's default text.
    QLineEdit* NewFieldEdit(const kestrin::FieldSpec& field, int left, int top);
    // The figure kinds' radio group, one item per row of the kinds' table.
    kestrin::TRadioGroup* NewFigureKindGroup(const kestrin::FieldSpec& field);
    // A spin box holding the field's default.
    kestrin::TSpinEdit* NewSpinEdit(const kestrin::FieldSpec& field, int top);

    kestrin::FormFields fields_{*this};
    kestrin::ChunkWriter writeChunk_;
};
