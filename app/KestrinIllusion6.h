#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "buttons.h"
#include "form_fields.h"
#include "image_control.h"
#include "radio_group.h"
#include "spin_edit.h"
#include "stimulus_file.h"

// The experiment window: the parameter fields, the two stimulus panels, the figure kind, the
// save of the test stimulus and the close button. The controls are owned by the window.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // writeChunk performs each write of a save; tests pass one that fails part-way.
    explicit TForm1(kestrin::ChunkWriter writeChunk = kestrin::WriteAllBytes);

    kestrin::TImage* Image1 = nullptr;
    kestrin::TBitBtn* BitBtn1 = nullptr;
    kestrin::TButton* Button1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    kestrin::TRadioGroup* RadioGroup1 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLabel* Label22 = nullptr;
    kestrin::TImage* Image2 = nullptr;
    kestrin::TSpinEdit* SpinEdit1 = nullptr;
    kestrin::TSpinEdit* SpinEdit2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    kestrin::TButton* Button3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label32 = nullptr;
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
    QLineEdit* NewEdit(const char* text, int left, int top, int width = 57);
    kestrin::TSpinEdit* NewSpinEdit(std::int32_t value, int top);

    kestrin::FormFields fields_{*this};
    kestrin::ChunkWriter writeChunk_;
};

// The program's one window.
extern TForm1* Form1;
