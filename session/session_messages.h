#pragma once

// The session's texts that several parts show, in the chosen language.

#include <QString>
#include <exception>

#include "experiment/method_table.h"
#include "experiment/participant_id.h"
#include "experiment/session_arguments.h"
#include "stimulus/message_pattern.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

// Why an ID is refused, naming the character; empty for an accepted ID.
QString ParticipantIdMessage(const IdCheck& check);

// The figure kind as the main window's radio group names it.
QString FigureKindName(int kind);

// The method as the window names it: the table's Japanese or English name.
QString MethodName(Method method);

// The method's line of instruction from the table, in the window's language (empty for a method
// whose response part has its own).
QString MethodInstruction(Method method);

// The text of --help.
QString SessionUsage();

// The line after a refused command line that points to --help.
QString TryHelpLine();

// A message of the readers (plans, results files, summaries) in the chosen language.
QString TranslatedMessage(const MessagePattern& message);

// A file that could not be created or written (EFCreateError, EWriteError) with the system's
// reason; a translatable error (a plan, a results file) in the chosen language; any other
// error's own text.
QString FileErrorMessage(const std::exception& error);

// The window cannot open: no display to show it on.
QString DisplayNeededMessage();

// The display shows depth bits of colour, too few for the figures' greys.
QString InexactColourMessage(int depth);

}  // namespace kestrin
