// The engine's entry points for JavaScript, through embind. Each call reports failure by a status
// and leaves the message in the last error, so that no C++ exception crosses into JavaScript;
// kestrin6_api.js turns the statuses into the errors a JavaScript caller expects. Rasters and
// files are handed over as views of this module's memory, valid until the next call, which the
// JavaScript side copies at once.

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <wasm_simd128.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experiment/answer_text.h"
#include "experiment/participant_id.h"
#include "experiment/results_format.h"
#include "experiment/session_arguments.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/trial_order.h"
#include "experiment/utf8_text.h"
#include "export/bmp_image.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
#include "raster/stimulus_panel.h"
#include "render/render_job.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"
#include "stimulus/quoted_text.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

using emscripten::val;

// The outcome of a call, as kestrin6_api.js maps it to a JavaScript error.
enum Status : int {
    kOk = 0,
    kUnknownField = 1,  // TypeError
    kOutOfRange = 2,    // RangeError
    kNotAnInteger = 3,  // Error, with the field
    kBadInput = 4,      // Error (a plan, a seed)
    kOutOfMemory = 5,   // RangeError: a text too large for this module's memory
};

struct LastError {
    Status status = kOk;
    std::string message;
    std::string field;
    PlanPlace place;  // of a plan's error
};

LastError lastError;

// A number for a message: a whole one by its digits, any other as JavaScript would mostly write it.
std::string NumberText(double value) {
    if (value == static_cast<double>(static_cast<std::int64_t>(value)) && value > -9.007e15 &&
        value < 9.007e15) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    if (value != value) {
        return "NaN";
    }
    if (value > 1e308 || value < -1e308) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.15g", value);
    return digits.data();
}

Status Fail(Status status, std::string message, std::string field = {}) {
    lastError = {status, std::move(message), std::move(field), {}};
    return status;
}

// Running out of memory, as kestrin-session words it for a plan.
Status OutOfMemory(const std::string& what, std::string field = {}) {
    return Fail(kOutOfMemory, what + ": too large to read into memory", std::move(field));
}

// The fields of the next drawing, and the field a drawing read last: when a text does not
// convert, the drawing stops at it, so that field is the one to name.
class RecordingFieldSource : public StimulusFieldSource {
  public:
    FieldTexts fields;
    mutable std::optional<TextField> lastRead;

    std::string FieldText(TextField field) const override {
        lastRead = field;
        return fields.FieldText(field);
    }
    std::int32_t ComparisonLength() const override { return fields.ComparisonLength(); }
    std::int32_t ComparisonHeight() const override { return fields.ComparisonHeight(); }
    TFigureKind FigureKind() const override { return fields.FigureKind(); }
};

RecordingFieldSource input;
// The bytes the last view shows: a file, or the RGBA hand-over of a drawing.
std::vector<std::uint8_t> file;
std::span<const std::uint8_t> handedOver;

val FieldObject(const TStimulusParams& params) {
    val object = val::object();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        object.set(std::string(kFieldNames[i]), FieldValue(params, static_cast<Field>(i)));
    }
    return object;
}

val FieldNames() {
    val names = val::array();
    for (const std::string_view name : kFieldNames) {
        names.call<void>("push", std::string(name));
    }
    return names;
}

val Defaults() {
    return FieldObject(DrawnParams(FieldTexts()));
}

void ResetFields() {
    input.fields = FieldTexts();
}

// A number goes in as its decimal text, under the rules a plan's cell has; it always converts.
// The field is its place in fieldNames, which spares a redraw the passing of each name.
int SetFieldNumber(std::uint32_t index, std::int32_t value) {
    if (index >= kFieldCount) {
        return Fail(kUnknownField, "no field number " + std::to_string(index));
    }
    const auto field = static_cast<Field>(index);
    try {
        AssignCheckedFieldText(input.fields, field, std::to_string(value));
    } catch (const EFigureKindError& error) {
        return Fail(kOutOfRange, error.what(), std::string(FieldName(field)));
    } catch (const std::bad_alloc&) {
        return OutOfMemory(std::string(FieldName(field)), std::string(FieldName(field)));
    }
    return kOk;
}

// A text goes in as the window's control holds it: a text field is converted when drawn, a spin
// box reads a bad text as 0, and the figure kind must be a text of 0..3.
int SetFieldText(const std::string& name, const std::string& text) {
    const std::optional<Field> field = FieldByName(name);
    if (!field) {
        return Fail(kUnknownField, "unknown field '" + QuotedText(name) + "'", name);
    }
    try {
        if (*field != Field::FigureKind) {
            SetFieldFromText(input.fields, *field, text);
            return kOk;
        }
        AssignCheckedFieldText(input.fields, *field, text);
    } catch (const EFigureKindError& error) {
        return Fail(kOutOfRange, error.what(), name);
    } catch (const EConvertError& error) {
        return Fail(kNotAnInteger, ErrorReportText(error.what()), name);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(name, name);
    }
    return kOk;
}

// The drawing's error, naming the field it stopped at.
int ConvertFailure(const EConvertError& error) {
    const std::string field =
        input.lastRead
            ? std::string(FieldName(static_cast<Field>(static_cast<std::size_t>(*input.lastRead))))
            : "";
    return Fail(kNotAnInteger, ErrorReportText(error.what()), field);
}

// One drawing, as the window's draw button or a spin box starts it. A drawing sets its pen before
// each part it draws, so what the last one left behind never shows: equal fields, equal pixels.
int Draw(StimulusPanel& panel, bool comparison) {
    input.lastRead.reset();
    try {
        if (comparison) {
            DrawComparisonStimulus(panel, input);
        } else {
            DrawTestStimulus(panel, input);
        }
    } catch (const EConvertError& error) {
        return ConvertFailure(error);
    } catch (const std::bad_alloc&) {
        return OutOfMemory("the drawing");
    }
    return kOk;
}

StimulusPanel& Panel() {
    static StimulusPanel panel;
    return panel;
}

// What drawRgba hands over: the colour of every row it does not hold, the runs of rows it holds
// (the rows the drawing changed, and short gaps between them), each as its first row and count,
// and, kRgbaRowsAt bytes in, the panel as RGBA (alpha 255), of which the JavaScript side copies
// the runs' rows and fills the other rows with the colour.
struct RgbaHeader {
    std::array<std::uint8_t, 4> otherRows;  // RGBA
    std::uint32_t runCount;
};
struct RowRun {
    std::uint32_t firstRow;
    std::uint32_t rowCount;
};
static_assert(sizeof(RgbaHeader) == 8 && sizeof(RowRun) == 8, "as kestrin6_api.js reads them");
constexpr std::size_t kPanelPixels =
    static_cast<std::size_t>(StimulusPanel::kSize) * StimulusPanel::kSize;
// Room for the most runs a panel can have: one every other row.
constexpr std::size_t kRgbaRowsAt =
    sizeof(RgbaHeader) + (StimulusPanel::kSize / 2 + 1) * sizeof(RowRun);
static_assert(kRgbaRowsAt == 1616, "kestrin6_api.js reads the rows at this offset");
// Unchanged rows between two runs shorter than this are handed over inside one run: copying them
// costs less than the JavaScript side's two more calls for another run.
constexpr int kShortestGap = 16;

// The runs of changed rows in the band, gaps shorter than kShortestGap closed.
std::vector<RowRun> ChangedRowRuns(const Raster& raster) {
    std::vector<RowRun> runs;
    const Raster::Span band = raster.ChangedRows();
    int lastChanged = -kShortestGap - 1;
    for (int y = band.first; y <= band.last; ++y) {
        const Raster::Span columns = raster.ChangedColumns(y);
        if (columns.last < columns.first) {
            continue;
        }
        if (y - lastChanged - 1 < kShortestGap && !runs.empty()) {
            runs.back().rowCount = static_cast<std::uint32_t>(y) - runs.back().firstRow + 1;
        } else {
            runs.push_back({static_cast<std::uint32_t>(y), 1});
        }
        lastChanged = y;
    }
    return runs;
}

// Pixels of a raster row as RGBA. Sixteen pixels at a time: three loads of their 48 bytes, each
// group of four pixels spread from twelve bytes to sixteen by one shuffle of the one or two loads
// that hold it, the alpha bytes set by an or. Then four at a time, where a load of sixteen bytes
// may not reach past the pixels, and the last ones one by one.
void ToRgba(const Rgb* pixels, std::size_t count, std::uint8_t* out) {
    static_assert(sizeof(Rgb) == 3, "a raster pixel is its three bytes");
    const auto* in = reinterpret_cast<const std::uint8_t*>(pixels);
    const v128_t opaque = wasm_i32x4_splat(static_cast<std::int32_t>(0xFF000000u));
    std::size_t pixel = 0;
    for (; pixel + 16 <= count; pixel += 16, in += 48, out += 64) {
        const v128_t a = wasm_v128_load(in);
        const v128_t b = wasm_v128_load(in + 16);
        const v128_t c = wasm_v128_load(in + 32);
        const v128_t p0 =
            wasm_i8x16_shuffle(a, a, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
        const v128_t p1 =
            wasm_i8x16_shuffle(a, b, 12, 13, 14, 0, 15, 16, 17, 0, 18, 19, 20, 0, 21, 22, 23, 0);
        const v128_t p2 =
            wasm_i8x16_shuffle(b, c, 8, 9, 10, 0, 11, 12, 13, 0, 14, 15, 16, 0, 17, 18, 19, 0);
        const v128_t p3 =
            wasm_i8x16_shuffle(c, c, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0);
        wasm_v128_store(out, wasm_v128_or(p0, opaque));
        wasm_v128_store(out + 16, wasm_v128_or(p1, opaque));
        wasm_v128_store(out + 32, wasm_v128_or(p2, opaque));
        wasm_v128_store(out + 48, wasm_v128_or(p3, opaque));
    }
    for (; pixel + 6 <= count; pixel += 4, in += 12, out += 16) {
        const v128_t rgb = wasm_v128_load(in);
        const v128_t rgbx =
            wasm_i8x16_shuffle(rgb, rgb, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0);
        wasm_v128_store(out, wasm_v128_or(rgbx, opaque));
    }
    for (; pixel < count; ++pixel, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
    }
}

// The panel's last drawing as RGBA, kept from one drawing to the next: it is all one colour but
// for the pixels of the last drawing, which are listed, so that each drawing rewrites only the
// pixels the last one and it drew.
class RgbaPanel {
  public:
    RgbaPanel() : bytes_(kRgbaRowsAt + kPanelPixels * 4) { FillAll(kWhite); }

    // The pixels raster changed since its last fill, every other pixel its fill colour.
    void Take(const Raster& raster) {
        if (raster.FillColour() == colour_) {
            for (const Drawn& drawn : drawn_) {
                Fill(Pixel(drawn.x, drawn.y), drawn.count, colour_);
            }
        } else {
            FillAll(raster.FillColour());
        }
        drawn_.clear();
        const Raster::Span rows = raster.ChangedRows();
        for (int y = rows.first; y <= rows.last; ++y) {
            const Raster::Span columns = raster.ChangedColumns(y);
            if (columns.first <= columns.last) {
                const Drawn drawn{columns.first, y,
                                  static_cast<std::size_t>(columns.last - columns.first + 1)};
                ToRgba(raster.Row(y) + columns.first, drawn.count, Pixel(drawn.x, drawn.y));
                drawn_.push_back(drawn);
            }
        }
    }
    // The header's place, followed at kRgbaRowsAt by the pixels.
    std::uint8_t* Data() { return bytes_.data(); }
    std::size_t Size() const { return bytes_.size(); }

  private:
    struct Drawn {
        int x;
        int y;
        std::size_t count;
    };

    std::uint8_t* Pixel(int x, int y) {
        return bytes_.data() + kRgbaRowsAt +
               (static_cast<std::size_t>(y) * StimulusPanel::kSize + static_cast<std::size_t>(x)) *
                   4;
    }
    // Four pixels a store, the last ones one by one.
    static void Fill(std::uint8_t* out, std::size_t count, Rgb colour) {
        const v128_t four =
            wasm_u8x16_make(colour.r, colour.g, colour.b, 255, colour.r, colour.g, colour.b, 255,
                            colour.r, colour.g, colour.b, 255, colour.r, colour.g, colour.b, 255);
        std::size_t pixel = 0;
        for (; pixel + 4 <= count; pixel += 4) {
            wasm_v128_store(out + pixel * 4, four);
        }
        for (; pixel < count; ++pixel) {
            wasm_v128_store32_lane(out + pixel * 4, four, 0);
        }
    }
    void FillAll(Rgb colour) {
        Fill(Pixel(0, 0), kPanelPixels, colour);
        colour_ = colour;
    }

    std::vector<std::uint8_t> bytes_;
    Rgb colour_ = kWhite;
    std::vector<Drawn> drawn_;
};

int DrawRgba(bool comparison) {
    StimulusPanel& panel = Panel();
    const int status = Draw(panel, comparison);
    if (status != kOk) {
        return status;
    }
    // The panel's raster is always 400 x 400 here, as RgbaPanel's pixels are.
    const Raster& raster = panel.Pixels();
    static RgbaPanel rgba;
    rgba.Take(raster);
    const std::vector<RowRun> runs = ChangedRowRuns(raster);
    const Rgb other = raster.FillColour();
    const RgbaHeader header{{other.r, other.g, other.b, 255},
                            static_cast<std::uint32_t>(runs.size())};
    std::memcpy(rgba.Data(), &header, sizeof header);
    std::memcpy(rgba.Data() + sizeof header, runs.data(), runs.size() * sizeof(RowRun));
    handedOver = {rgba.Data(), rgba.Size()};
    // The drawing is in the hand-over now: the panel goes back to its clear (white) over the drawn
    // pixels only, so that the next drawing's clear has nothing left to do.
    panel.RevertPixels();
    return kOk;
}

// As kestrin-render writes one stimulus: both drawings on a fresh pair of panels, so that a text
// either drawing cannot convert fails the file, then the chosen panel encoded.
int DrawBmp(bool comparison) {
    input.lastRead.reset();
    try {
        StimulusRenderer renderer;
        file = EncodeBmp(renderer.Draw(input, comparison));
        handedOver = file;
    } catch (const EConvertError& error) {
        return ConvertFailure(error);
    } catch (const std::bad_alloc&) {
        return OutOfMemory("the drawing");
    }
    return kOk;
}

val HandedOver() {
    return val(emscripten::typed_memory_view(handedOver.size(), handedOver.data()));
}

int LastErrorStatus() {
    return lastError.status;
}

// Whether this module's memory can take a block of bytes more, so that a text that large can be
// handed in: embind's copy of a text into this memory does not check its allocation.
bool CanHold(double bytes) {
    if (!(bytes >= 0 && bytes < 4294967296.0)) {
        return false;
    }
    void* block = std::malloc(static_cast<std::size_t>(bytes));
    std::free(block);
    return block != nullptr;
}

std::string LastErrorMessage() {
    return lastError.message;
}

std::string LastErrorField() {
    return lastError.field;
}

val LastErrorPlace() {
    val place = val::object();
    place.set("line", static_cast<std::uint32_t>(lastError.place.line));
    place.set("column", static_cast<std::uint32_t>(lastError.place.column));
    return place;
}

// The window's integer rule; null for a text that does not convert, with the message kept.
val ParseInteger(const std::string& text) {
    try {
        return val(TextToInt(text));
    } catch (const EConvertError& error) {
        Fail(kNotAnInteger, ErrorReportText(error.what()));
    } catch (const std::bad_alloc&) {
        OutOfMemory("the text");
    }
    return val::null();
}

val AnswerOf(const std::string& text) {
    std::optional<Answer> answer;
    try {
        answer = ParseAnswer(text);
    } catch (const std::bad_alloc&) {
        OutOfMemory("the answer");
        return val::null();
    }
    if (!answer) {
        return val::null();
    }
    val result = val::object();
    result.set("text", answer->text);
    result.set("value", answer->value);
    return result;
}

const char* ProblemName(IdProblem problem) {
    switch (problem) {
        case IdProblem::None:
            return "none";
        case IdProblem::Empty:
            return "empty";
        case IdProblem::NotUtf8:
            return "notUtf8";
        case IdProblem::PathSeparator:
            return "pathSeparator";
        case IdProblem::Blank:
            return "blank";
        case IdProblem::Control:
            return "control";
        case IdProblem::TooLong:
            return "tooLong";
        case IdProblem::FormulaStart:
            return "formulaStart";
        case IdProblem::NotAllowed:
            break;
    }
    return "notAllowed";
}

val CheckParticipant(const std::string& id) {
    IdCheck check;
    try {
        check = CheckParticipantId(id);
    } catch (const std::bad_alloc&) {
        OutOfMemory("the participant ID");
        return val::null();
    }
    val result = val::object();
    result.set("ok", check.problem == IdProblem::None);
    result.set("problem", std::string(ProblemName(check.problem)));
    result.set("maxBytes", static_cast<double>(kMaxParticipantIdBytes));
    if (check.problem == IdProblem::None || check.problem == IdProblem::Empty ||
        check.problem == IdProblem::NotUtf8 || check.problem == IdProblem::TooLong) {
        result.set("character", val::null());
    } else {
        result.set("character", EncodeUtf8(check.character));
    }
    return result;
}

val ReadPlan(const std::string& csvText, const std::string& source) {
    try {
        val rows = val::array();
        for (const FieldTexts& fields : ReadSessionPlanText(csvText, source)) {
            rows.call<void>("push", FieldObject(DrawnParams(fields)));
        }
        return rows;
    } catch (const EPlanError& error) {
        Fail(kBadInput, error.what());
        lastError.place = error.Place();
    } catch (const EPlanCellError& error) {
        Fail(kBadInput, error.what());
        lastError.place = error.Place();
    } catch (const std::bad_alloc&) {
        OutOfMemory(source);
    }
    return val::null();
}

val BuiltinPlanRows() {
    val rows = val::array();
    for (const FieldTexts& fields : BuiltinPlan().conditions) {
        rows.call<void>("push", FieldObject(DrawnParams(fields)));
    }
    return rows;
}

std::string BuiltinPlanName() {
    return BuiltinPlan().digest;
}

// A seed as the JavaScript side passes it: its decimal digits.
std::optional<std::uint64_t> ReadSeed(const std::string& digits) {
    std::uint64_t seed = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, seed);
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seed;
}

// A seed text the engine refuses, quoted as every message quotes a text.
void SeedFailure(const std::string& seed) {
    Fail(kOutOfRange,
         "the seed '" + QuotedText(seed) + "' is not a decimal integer from 0 to 2^64-1");
}

// The session's bounds, with its words: repeats from 1 to kMaxRepeats (as --repeats) and at most
// kMaxTrials trials.
val TrialOrderOf(double conditionCount, double repeats, const std::string& seed) {
    if (!(repeats >= 1 && repeats <= static_cast<double>(kMaxRepeats)) ||
        repeats != static_cast<double>(static_cast<std::size_t>(repeats))) {
        Fail(kOutOfRange,
             MessagePattern(
                 Translatable("SessionArguments", "%1: '%2' is not a whole number from %3 to %4"),
                 {std::string("--repeats"), NumberText(repeats), std::string("1"),
                  std::to_string(kMaxRepeats)})
                 .English());
        return val::null();
    }
    if (!(conditionCount >= 1) ||
        conditionCount != static_cast<double>(static_cast<std::uint64_t>(conditionCount))) {
        Fail(kOutOfRange, "the number of conditions must be a whole number from 1 up, not " +
                              NumberText(conditionCount));
        return val::null();
    }
    if (conditionCount > static_cast<double>(kMaxTrials) / repeats) {
        Fail(kOutOfRange, NumberText(conditionCount) + " conditions × " + NumberText(repeats) +
                              " repeats make " + NumberText(conditionCount * repeats) +
                              " trials, more than a session may have (" +
                              std::to_string(kMaxTrials) + ")");
        return val::null();
    }
    const std::optional<std::uint64_t> value = ReadSeed(seed);
    if (!value) {
        SeedFailure(seed);
        return val::null();
    }
    const std::vector<std::size_t> order = TrialOrder(static_cast<std::size_t>(conditionCount),
                                                      static_cast<std::size_t>(repeats), *value);
    val result = val::array();
    for (const std::size_t condition : order) {
        result.call<void>("push", static_cast<std::uint32_t>(condition));
    }
    return result;
}

std::string HeaderLine() {
    return ResultsHeaderLine(Method::Magnitude);
}

// Whether text is a local time as kestrin-session writes it: 2026-12-16T09:05:03+09:00.
bool IsIsoLocalTime(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd+dd:dd";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        const bool fits = kShape[i] == 'd'   ? (c >= '0' && c <= '9')
                          : kShape[i] == '+' ? (c == '+' || c == '-')
                                             : c == kShape[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

// Why kestrin-session would never write this record, or nothing: an ID its rule refuses, a
// trial, condition or count out of the session's range, an answer that is not the normalised
// text of one the session takes, a time not of its form, a plan cell that names no plan.
std::optional<std::string> UnwrittenRecord(const std::string& participant, double trial,
                                           double condition, const std::string& response,
                                           double rtMs, const std::string& time,
                                           const std::string& plan, double plannedTrials) {
    if (CheckParticipantId(participant).problem != IdProblem::None) {
        return "participant: '" + QuotedText(participant) +
               "' is no ID the session accepts (see checkParticipant)";
    }
    if (!(plannedTrials >= 1 && plannedTrials <= static_cast<double>(kMaxTrials))) {
        return "plannedTrials: " + NumberText(plannedTrials) + " is not a whole number from 1 to " +
               std::to_string(kMaxTrials);
    }
    if (!(trial >= 1 && trial <= plannedTrials)) {
        return "trial: " + NumberText(trial) + " is not a whole number from 1 to plannedTrials (" +
               NumberText(plannedTrials) + ")";
    }
    if (!(condition >= 1 && condition <= plannedTrials)) {
        return "condition: " + NumberText(condition) +
               " is not a plan's data row from 1 to plannedTrials (" + NumberText(plannedTrials) +
               ")";
    }
    const std::optional<Answer> answer = ParseAnswer(response);
    if (!answer || answer->text != response) {
        return "response: '" + QuotedText(response) +
               "' is not an answer as the session writes it (parseAnswer's text)";
    }
    if (!(rtMs >= 0)) {
        return "rtMs: " + NumberText(rtMs) + " is not a whole number of milliseconds from 0 up";
    }
    if (!IsIsoLocalTime(time)) {
        return "time: '" + QuotedText(time) + "' is not a local time as 2026-12-16T09:05:03+09:00";
    }
    if (!IsPlanCell(plan)) {
        return "plan: '" + QuotedText(plan) +
               "' is neither a plan's SHA-256 (64 hexadecimal digits) nor builtinPlanName";
    }
    return std::nullopt;
}

// One results line; values holds the thirteen drawn values in the order of fieldNames. The
// numbers are whole numbers already (kestrin6_api.js checks them).
val RecordLine(const std::string& participant, double trial, double condition, const val& values,
               const std::string& response, double rtMs, const std::string& time,
               const std::string& seed, const std::string& plan, double plannedTrials) {
    if (const std::optional<std::string> refusal = UnwrittenRecord(
            participant, trial, condition, response, rtMs, time, plan, plannedTrials)) {
        Fail(kOutOfRange, *refusal);
        return val::null();
    }
    TrialRecord record;
    record.participant = participant;
    record.trial = static_cast<std::size_t>(trial);
    record.condition = static_cast<std::size_t>(condition);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        record.values[i] = values[i].as<std::int32_t>();
    }
    record.response = response;
    record.rtMs = static_cast<std::int64_t>(rtMs);
    record.time = time;
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    record.seed = *seedValue;
    record.plan = plan;
    record.plannedTrials = static_cast<std::size_t>(plannedTrials);
    return val(ResultsLine(record));
}

// A digest of bytes the JavaScript side hands over a chunk at a time through the chunk's view,
// so that a plan of any size needs no copy of it in this module's memory.
std::array<std::uint8_t, 1 << 16> digestChunk;
std::optional<Sha256> digest;

val DigestChunk() {
    return val(emscripten::typed_memory_view(digestChunk.size(), digestChunk.data()));
}

void DigestStart() {
    digest.emplace();
}

void DigestUpdate(std::uint32_t byteCount) {
    digest->Update(
        std::span(digestChunk.data(), std::min<std::size_t>(byteCount, digestChunk.size())));
}

std::string DigestHex() {
    std::string hex = digest->HexDigest();
    digest.reset();
    return hex;
}

}  // namespace
}  // namespace kestrin

EMSCRIPTEN_BINDINGS(kestrin6) {
    using namespace kestrin;
    emscripten::function("fieldNames", &FieldNames);
    emscripten::function("defaults", &Defaults);
    emscripten::function("resetFields", &ResetFields);
    emscripten::function("setFieldNumber", &SetFieldNumber);
    emscripten::function("setFieldText", &SetFieldText);
    emscripten::function("drawRgba", &DrawRgba);
    emscripten::function("drawBmp", &DrawBmp);
    emscripten::function("handedOver", &HandedOver);
    emscripten::function("lastErrorStatus", &LastErrorStatus);
    emscripten::function("canHold", &CanHold);
    emscripten::function("lastErrorMessage", &LastErrorMessage);
    emscripten::function("lastErrorField", &LastErrorField);
    emscripten::function("lastErrorPlace", &LastErrorPlace);
    emscripten::function("parseInteger", &ParseInteger);
    emscripten::function("parseAnswer", &AnswerOf);
    emscripten::function("checkParticipant", &CheckParticipant);
    emscripten::function("readPlan", &ReadPlan);
    emscripten::function("builtinPlan", &BuiltinPlanRows);
    emscripten::function("builtinPlanName", &BuiltinPlanName);
    emscripten::function("trialOrder", &TrialOrderOf);
    emscripten::function("resultsHeaderLine", &HeaderLine);
    emscripten::function("resultsLine", &RecordLine);
    emscripten::function("digestChunk", &DigestChunk);
    emscripten::function("digestStart", &DigestStart);
    emscripten::function("digestUpdate", &DigestUpdate);
    emscripten::function("digestHex", &DigestHex);
}
