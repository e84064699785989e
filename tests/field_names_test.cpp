/*
 * Checks the table between fields and their names, and the two ways a field is set from text.
 * SetFieldFromText keeps text fields exactly as typed, reads the comparison sizes as a spin box
 * would, and refuses a figure kind outside 0 to 3 with an error that quotes the text and leaves
 * the kind unchanged. AssignCheckedFieldText converts strictly and leaves the field untouched when
 * it throws. DrawnParams gives one value per field, in the list's order.
 */
#include "stimulus/field_names.h"

#include <gtest/gtest.h>

#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

TEST(FieldNames, EveryNameFindsItsField) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        EXPECT_EQ(FieldByName(FieldName(field)), field) << FieldName(field);
    }
    // A lookup must match the name exactly: a different case or a misspelling finds nothing.
    EXPECT_FALSE(FieldByName("shaftlength"));
    EXPECT_FALSE(FieldByName("ShaftLenght"));
    EXPECT_FALSE(FieldByName(""));
}

TEST(FieldNames, TheCommandLineRuleKeepsTextsAndReadsSizesAsSpinBoxes) {
    FieldTexts fields;
    // Text fields are stored as typed, even when the text would not convert to a number.
    SetFieldFromText(fields, Field::FinAngle, " $2D");
    // Text that is no number gives 0, as a spin box reads it.
    SetFieldFromText(fields, Field::ComparisonLength, "abc");
    SetFieldFromText(fields, Field::ComparisonHeight, "7");
    SetFieldFromText(fields, Field::FigureKind, "2");
    EXPECT_EQ(fields.FieldText(TextField::FinAngle), " $2D");
    EXPECT_EQ(fields.ComparisonLength(), 0);
    EXPECT_EQ(fields.ComparisonHeight(), 7);
    EXPECT_EQ(fields.FigureKind(), fkStacked);
    for (const char* kind : {"4", "-1", "two", ""}) {
        // Each refused kind keeps the kind set before, here 2, which is fkStacked.
        EXPECT_THROW(SetFieldFromText(fields, Field::FigureKind, kind), EFigureKindError) << kind;
    }
    EXPECT_EQ(fields.FigureKind(), fkStacked);
}

TEST(FieldNames, ANumberThatIsNoKindIsAnErrorNamingItAndSetsNothing) {
    FieldTexts fields;
    SetFieldFromText(fields, Field::FigureKind, "1");
    for (const char* kind : {"4", "-1", "two", ""}) {
        try {
            SetFieldFromText(fields, Field::FigureKind, kind);
            ADD_FAILURE() << kind << " was taken";
        } catch (const EFigureKindError& error) {
            // The message quotes the refused text as given, even when it is empty.
            EXPECT_EQ(error.what(),
                      "FigureKind must be 0, 1, 2 or 3, not '" + std::string(kind) + "'");
        }
    }
    EXPECT_EQ(fields.FigureKind(), fkOutward);
}

TEST(FieldNames, TheCheckedRuleRefusesWhatDoesNotConvert) {
    FieldTexts fields;
    // A hex prefix converts, so "0x10" gives 16.
    EXPECT_EQ(AssignCheckedFieldText(fields, Field::ComparisonLength, "0x10"), 16);
    EXPECT_EQ(fields.ComparisonLength(), 16);
    EXPECT_EQ(AssignCheckedFieldText(fields, Field::ShaftWidth, " -3"), -3);
    EXPECT_EQ(fields.FieldText(TextField::ShaftWidth), " -3");
    EXPECT_THROW(AssignCheckedFieldText(fields, Field::ComparisonHeight, "abc"), EConvertError);
    EXPECT_THROW(AssignCheckedFieldText(fields, Field::PairGap, "1.5"), EConvertError);
    EXPECT_THROW(AssignCheckedFieldText(fields, Field::FigureKind, "4"), EFigureKindError);
    // The refused texts left the defaults: a comparison height of 1 and a pair gap text of "150".
    EXPECT_EQ(fields.ComparisonHeight(), 1);
    EXPECT_EQ(fields.FieldText(TextField::PairGap), "150");
}

TEST(FieldNames, DrawnParamsGiveEveryValueInTheListsOrder) {
    FieldTexts fields;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (static_cast<Field>(i) != Field::FigureKind) {
            // Each field but the kind gets 100 plus its index, so a value read from the wrong
            // field shows up as the wrong number.
            SetFieldFromText(fields, static_cast<Field>(i), std::to_string(100 + i));
        }
    }
    SetFieldFromText(fields, Field::FigureKind, "3");
    const TStimulusParams params = DrawnParams(fields);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        EXPECT_EQ(FieldValue(params, field), field == Field::FigureKind ? 3 : int(100 + i))
            << FieldName(field);
    }
    fields.SetText(TextField::FinLength, "x");
    // One unconvertible text makes the whole read throw.
    EXPECT_THROW(DrawnParams(fields), EConvertError);
}

}  // namespace
}  // namespace kestrin
