#pragma once

// What help(kestrin6) says: the module's text and each function's, every one ending in what it
// raises and when ("Raises:", and "Warns:" where it warns). The stub kestrin6.pyi repeats each
// function's "Raises:" part word for word (a test holds them equal).

#include <string>

namespace kestrin::python {

std::string ModuleHelp();
std::string DrawHelp();
std::string DrawComparisonHelp();
std::string BmpHelp();
std::string SaveHelp();
std::string ParseIntegerHelp();
std::string ParseAnswerHelp();
std::string ReadPlanHelp();
std::string TrialOrderHelp();
std::string AdjustmentStartsHelp();
std::string ApplyStepHelp();
std::string ResultsHeaderHelp();
std::string ReadResultsHelp();
std::string SummaryHelp();
std::string ConstantOrderHelp();
std::string InstructionHelp();
std::string StaircaseHelp();
std::string StaircaseResumeHelp();
std::string StaircaseNextHelp();
std::string StaircaseAnswerHelp();
std::string StaircaseReversalPseHelp();
std::string SimulatedObserverHelp();

}  // namespace kestrin::python
