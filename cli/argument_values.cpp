/*
 * Parses and checks a field's argument values, rethrowing any runtime_error as EConvertError with
 * the argument's name appended to its message.
 */
#include "cli/argument_values.h"

#include <stdexcept>
#include <string>

#include "stimulus/text_to_int.h"

namespace kestrin {

FieldValues ArgumentValues(Field field, std::string_view values, std::string_view argument) {
    try {
        FieldValues parsed = FieldValues::Parse(field, values);
        parsed.Check();
        return parsed;
    } catch (const std::runtime_error& error) {
        throw EConvertError(error.what() + (" (argument '" + std::string(argument) + "')"));
    }
}

}  // namespace kestrin
