#pragma once

// The session's texts that several parts show, in the chosen language.

#include <QString>

#include "participant_id.h"
#include "stimulus_params.h"

namespace kestrin {

// Why an ID is refused, naming the character; empty for an accepted ID.
QString ParticipantIdMessage(const IdCheck& check);

// The figure kind as the main window's radio group names it.
QString FigureKindName(int kind);

// The text of --help.
QString SessionUsage();

}  // namespace kestrin
