// The session's rules for what a participant gives: an answer (the magnitude as the session
// normalises it) and a participant ID (why the session would refuse it).
#pragma once

#include <emscripten/val.h>

#include <string>

namespace kestrin::web {

emscripten::val AnswerOf(const std::string& text);
emscripten::val CheckParticipant(const std::string& id);

}  // namespace kestrin::web
