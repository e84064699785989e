<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CsvTable</name>
    <message>
        <location filename="../../export/csv_table.cpp" line="74"/>
        <source>a quote inside an unquoted cell at line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/csv_table.cpp" line="89"/>
        <source>a quoted cell that is never closed at line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/csv_table.cpp" line="107"/>
        <source>text after a closing quote at line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <location filename="../../stimulus/field_names.cpp" line="25"/>
        <source>FigureKind must be %1 or %2, not &apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../stimulus/text_to_int.cpp" line="86"/>
        <source>&apos;%1&apos; is not an integer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldValues</name>
    <message>
        <location filename="../../stimulus/field_values.cpp" line="44"/>
        <source>the step of a range must be 1 or more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../stimulus/field_values.cpp" line="48"/>
        <source>the range %1 is empty: its end is below its start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuotedText</name>
    <message>
        <location filename="../../stimulus/quoted_text.cpp" line="55"/>
        <source>%1… (%2 characters)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsReader</name>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="52"/>
        <source>condition 0 is no row of a plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="57"/>
        <source>FigureKind %1 is no figure kind (0 to %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="65"/>
        <source>the built-in plan has no condition %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="72"/>
        <source>condition %1 of the built-in plan has %2 %3, not %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="82"/>
        <source>condition %1 has %2 %3 here and %4 on line %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="81"/>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="90"/>
        <source>no plan digest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="96"/>
        <source>no planned number of trials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="112"/>
        <source>no method (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="122"/>
        <source>the header&apos;s columns are those of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="134"/>
        <source>not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="135"/>
        <source>not a value of column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="153"/>
        <source>not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="164"/>
        <source>%1: line %2, column %3: %4 (&apos;%5&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="177"/>
        <source>%1: line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="198"/>
        <source>%1: empty, no results header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="220"/>
        <source>not the header of a results file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="231"/>
        <source>trial %1 where %2 was due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="237"/>
        <source>another participant, seed, plan or planned trials than the first row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="116"/>
        <source>method %1 after %2 in the first row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="247"/>
        <source>%1: its lines end in a carriage return alone (CR, as classic Mac OS wrote them); save it with LF or CR LF line ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="269"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="291"/>
        <source>%1 cells where a results row has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/adjustment_steps.cpp" line="25"/>
        <source>not a length from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/adjustment_steps.cpp" line="70"/>
        <source>start_length %1 and the steps make %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="22"/>
        <source>neither 1 (comparison longer) nor 0 (shorter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="50"/>
        <source>neither 1 (from above) nor 2 (from below)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="55"/>
        <source>neither 1 nor 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="59"/>
        <source>not a step from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResumeScan</name>
    <message>
        <location filename="../../experiment/resume_scan.cpp" line="67"/>
        <source>%1: not named ID_YYYYMMDD-HHMMSS.csv</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionArguments</name>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="19"/>
        <source>%1: &apos;%2&apos; is not a whole number from %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="53"/>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="61"/>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="148"/>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="75"/>
        <source>-o: &apos;%1&apos; must end in .svg or .png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="86"/>
        <source>--repeats does not go with --method staircase: its staircases run until --reversals or --staircase-trials stop them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="94"/>
        <source>%1 belongs to --method staircase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="103"/>
        <source>--summary needs at least one results file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="107"/>
        <source>--summary takes only results files and -o</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="111"/>
        <source>results files and -o belong to --summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="115"/>
        <source>--pool-sessions belongs to --summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="177"/>
        <source>--method: &apos;%1&apos; is no method (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="196"/>
        <source>--lang: &apos;%1&apos; is neither ja nor en</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="210"/>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionMessages</name>
    <message>
        <location filename="../session_messages.cpp" line="35"/>
        <source>The participant ID is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="37"/>
        <source>The participant ID is not valid UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="40"/>
        <source>The participant ID may not contain %1 (a path separator).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="45"/>
        <source>The participant ID may not contain blanks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="48"/>
        <source>The participant ID may not contain control characters (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="53"/>
        <source>The participant ID is too long for a file name: at most %1 bytes of UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="59"/>
        <source>The participant ID may not begin with %1: a spreadsheet would read it as a formula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="67"/>
        <source>The participant ID may contain only letters, digits, - and _, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="103"/>
        <source>Usage:
  kestrin-session [--participant ID] [--method M] [--plan FILE] [--repeats N]
                  [--seed N] [--reversals N] [--staircase-trials N]
                  [--results DIR] [--interval MS] [--resume] [--lang ja|en]
  kestrin-session --summary FILE.csv [FILE.csv ...] [-o OUT.svg|OUT.png]
  kestrin-session --help | --version

Runs a session: each figure of the plan is shown and the observer responds by
the method; every response is written to ID_YYYYMMDD-HHMMSS.csv at once.
  magnitude   types the test length as a number (the comparison is 100), Enter
  adjustment  sets the comparison&apos;s length with Left/Right (1 pixel),
              Shift+Left/Right (10) or the mouse wheel (1 a notch), Enter
  constant    Right if the comparison looks longer, Left if shorter, for each
              plan row&apos;s comparison length
  staircase   the same keys; two staircases per plan row set the length

  --participant ID  the observer (letters, digits, - and _); without it a setup
                    page asks for every value
  --method M        %3 (default magnitude)
  --plan FILE       conditions as a CSV plan (default: %1 figure kinds x fin
                    angles %2)
  --repeats N       times each condition is shown (default 2; not for staircase)
  --seed N          seed of the shuffled order (default: drawn, then recorded)
  --reversals N     staircase: each stops after N reversals (default 12)
  --staircase-trials N  staircase: each stops after N trials (default 60)
  --results DIR     folder of the results files (default: Documents/Kestrin6)
  --interval MS     blank panels after each answer (default 500)
  --resume          go on with the newest unfinished session without asking
  --lang ja|en      language of the texts
  --summary         table and plot of results files; several participants&apos;
                    files are pooled, each method in a table of its own
  -o OUT            with --summary: write the plot as SVG or PNG
  --pool-sessions   with --summary: a participant&apos;s sessions taken together

Exit status: 0 done, 1 a file could not be written, 2 a bad plan,
64 a bad command line or participant ID, 65 a file that is no results file
or results of different plans, 69 no display for the window.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="148"/>
        <source>Try &apos;kestrin-session --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="160"/>
        <source>cannot create the file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="166"/>
        <source>a write to a file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="176"/>
        <source>a display is needed to show the window: set DISPLAY or WAYLAND_DISPLAY (--summary needs none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="183"/>
        <source>this display shows %1-bit colour: greys other than 0 and 255 are not shown exactly, so the figures differ from their numbers; use a 24-bit display. The session notes it beside its results file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionPlan</name>
    <message>
        <location filename="../../experiment/session_plan.cpp" line="18"/>
        <source>%1: the plan has no data rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/plan_sweeps.cpp" line="24"/>
        <source>%1: line %2: with its ranges and lists the plan comes to more than %3 conditions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionProgram</name>
    <message>
        <location filename="../session_program.cpp" line="48"/>
        <source>cannot write standard output: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="57"/>
        <source>%1: its last line, without a line feed (a write cut off), was left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="65"/>
        <source>%1: no answers, left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="119"/>
        <source>%1: too large to read into memory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionStart</name>
    <message>
        <location filename="../session_start.cpp" line="32"/>
        <source>An unfinished session of %1 was found:
%2
%3 of %4 trials are answered.

Continue this session?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="40"/>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="42"/>
        <source>Continue it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="45"/>
        <source>Start a new session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="85"/>
        <source>%1 conditions × %2 staircases × %3 trials make %4 trials, more than a session may have (%5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="138"/>
        <source>left untouched, not a results file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="98"/>
        <source>%1 conditions × %2 repeats make %3 trials, more than a session may have (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="78"/>
        <source>%1: too large to read into memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="160"/>
        <source>No unfinished session of %1 to resume: a new one begins.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionSummary</name>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="40"/>
        <source>no answers to summarise in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="50"/>
        <source>different plans cannot be pooled: %1 (plan %2) and %3 (plan %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="62"/>
        <source>different methods are summarised apart: %1 (%2) and %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="93"/>
        <source>%1 and %2 hold the same session (participant %3, seed %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="99"/>
        <source>%1 and %2 are two sessions of participant %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StimulusPlan</name>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="60"/>
        <source>%1 (%2: line %3, column %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="79"/>
        <source>%1: line %2, column %3: the column &apos;%4&apos; appears twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="88"/>
        <source>%1: line %2, column %3: unknown field &apos;%4&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="119"/>
        <source>&apos;%1&apos; is not a format: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="128"/>
        <source>&apos;%1&apos; is not a panel: test or comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="136"/>
        <source>&apos;%1&apos; is not a number of pixels per degree above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="149"/>
        <source>%1: line %2, column %3: %4 cells where the header has %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="226"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="232"/>
        <source>%1: no header row naming the fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="277"/>
        <source>%1: cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryChart</name>
    <message>
        <location filename="../summary_chart.cpp" line="253"/>
        <source>Illusion of %1 participants (± 95 % CI of the mean PSE across participants)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="257"/>
        <source>Illusion (± 95 % CI of the PSE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="261"/>
        <source>Mean answer of %1 participants (± SE across participants)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="264"/>
        <source>Mean answer (± SE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="268"/>
        <source>Fin angle (degrees)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="271"/>
        <source>Illusion (% of ShaftLength)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="272"/>
        <source>Answer (comparison = 100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="358"/>
        <source>no illusion (PSE = ShaftLength)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="360"/>
        <source>veridical (100 × ShaftLength / ComparisonLength)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="362"/>
        <source>veridical %1 (100 × ShaftLength / ComparisonLength)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="96"/>
        <location filename="../forced_choice_chart.cpp" line="174"/>
        <source>Comparison length (px)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="97"/>
        <source>Proportion of answers &quot;longer&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="150"/>
        <source>50 %: the PSE, marked by a dashed drop to the length axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="161"/>
        <source>Answers &quot;longer&quot; of %1 participants, fitted cumulative normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="165"/>
        <source>Answers &quot;longer&quot;, fitted cumulative normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="173"/>
        <source>Trial of the staircase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="185"/>
        <source>, from above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="186"/>
        <source>, from below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="217"/>
        <source>Staircase tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="222"/>
        <source>Colours as in the legend; solid: the staircase from above, dotted: from below; rings: reversals.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <location filename="../summary_page.cpp" line="24"/>
        <source>figure kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="27"/>
        <source>fin angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="58"/>
        <source>PSE 95 % CI low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="61"/>
        <source>PSE 95 % CI high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="64"/>
        <source>mean of last reversals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="73"/>
        <source>95 % CI low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="76"/>
        <source>95 % CI high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="79"/>
        <source>illusion %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="85"/>
        <source>condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="89"/>
        <source>participants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="97"/>
        <source>mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="192"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::AdjustmentPart</name>
    <message>
        <location filename="../adjustment_part.cpp" line="34"/>
        <source>Match the comparison to the test line: ← / → 1 pixel, Shift+← / Shift+→ 10, wheel 1 a notch; Enter when equal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::SessionWindow</name>
    <message>
        <location filename="../session_window.cpp" line="29"/>
        <source>Kestrin6 session: magnitude estimation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="32"/>
        <source>Kestrin6 session: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="109"/>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="110"/>
        <source>The session is paused. Every answer given so far is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="112"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="114"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="161"/>
        <source>Results: %1
Summary: %2.summary.csv, %2.svg, %2.png</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::SetupPage</name>
    <message>
        <location filename="../setup_page.cpp" line="38"/>
        <source>built-in: %1 figure kinds x fin angles %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="41"/>
        <location filename="../setup_page.cpp" line="48"/>
        <source>Choose...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="46"/>
        <source>drawn at random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="53"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="60"/>
        <source>Participant ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="61"/>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="62"/>
        <location filename="../setup_page.cpp" line="75"/>
        <source>Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="63"/>
        <source>Repeats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="64"/>
        <source>Seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="65"/>
        <location filename="../setup_page.cpp" line="83"/>
        <source>Results folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="66"/>
        <source>Blank interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="76"/>
        <source>CSV plans (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="125"/>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::TrialPage</name>
    <message>
        <location filename="../magnitude_part.cpp" line="26"/>
        <source>Taking the length of the comparison stimulus as 100, estimate the length of the test stimulus as a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../magnitude_part.cpp" line="62"/>
        <source>Please type a number, such as 120 or 95.5.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
