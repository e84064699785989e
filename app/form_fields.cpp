#include "form_fields.h"

#include "KestrinIllusion6.h"

namespace kestrin {

std::string FormFields::FieldText(TextField field) const {
    const QLineEdit* edit = nullptr;
    switch (field) {
        case TextField::ShaftLength:
            edit = form_.Edit1;
            break;
        case TextField::ShaftWidth:
            edit = form_.Edit2;
            break;
        case TextField::FrameGrey:
            edit = form_.Edit5;
            break;
        case TextField::InnerGrey:
            edit = form_.Edit6;
            break;
        case TextField::FinGrey:
            edit = form_.Edit9;
            break;
        case TextField::FrameThickness:
            edit = form_.Edit7;
            break;
        case TextField::FinThickness:
            edit = form_.Edit8;
            break;
        case TextField::FinLength:
            edit = form_.Edit10;
            break;
        case TextField::FinAngle:
            edit = form_.Edit11;
            break;
        case TextField::PairGap:
            edit = form_.Edit12;
            break;
    }
    return edit->text().toStdString();
}

std::int32_t FormFields::ComparisonLength() const {
    return form_.SpinEdit1->Value();
}

std::int32_t FormFields::ComparisonHeight() const {
    return form_.SpinEdit2->Value();
}

TFigureKind FormFields::FigureKind() const {
    return static_cast<TFigureKind>(form_.RadioGroup1->ItemIndex());
}

}  // namespace kestrin
