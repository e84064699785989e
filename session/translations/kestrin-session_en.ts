<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>SessionArguments</name>
    <message>
        <location filename="../session_messages.cpp" line="14"/>
        <source>%1: &apos;%2&apos; is not a whole number from %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="15"/>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="16"/>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="17"/>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="18"/>
        <source>-o: &apos;%1&apos; must end in .svg or .png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="19"/>
        <source>--summary needs at least one results file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="20"/>
        <source>--summary takes only results files and -o</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="21"/>
        <source>results files and -o belong to --summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pool-sessions belongs to --summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="22"/>
        <source>--lang: &apos;%1&apos; is neither ja nor en</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="23"/>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionMessages</name>
    <message>
        <location filename="../session_messages.cpp" line="48"/>
        <source>The participant ID is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="50"/>
        <source>The participant ID is not valid UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="53"/>
        <source>The participant ID may not contain %1 (a path separator).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="58"/>
        <source>The participant ID may not contain blanks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="61"/>
        <source>The participant ID may not contain control characters (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="66"/>
        <source>The participant ID is too long for a file name: at most %1 bytes of UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="74"/>
        <source>The participant ID may contain only letters, digits, - and _, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="83"/>
        <source>inward fins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="85"/>
        <source>outward fins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="87"/>
        <source>stacked pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="89"/>
        <source>Brentano</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="96"/>
        <source>Usage:
  kestrin-session [--participant ID] [--plan FILE] [--repeats N] [--seed N]
                  [--results DIR] [--interval MS] [--resume] [--lang ja|en]
  kestrin-session --summary FILE.csv [FILE.csv ...] [-o OUT.svg|OUT.png]
  kestrin-session --help | --version

Runs a magnitude-estimation session: each figure of the plan is shown, the
observer types the test length as a number (the comparison is 100) and presses
Enter; every answer is written to ID_YYYYMMDD-HHMMSS.csv at once.

  --participant ID  the observer (letters, digits, - and _); without it a setup
                    page asks for every value
  --plan FILE       conditions as a CSV plan (default: %1 figure kinds x fin
                    angles %2)
  --repeats N       times each condition is shown (default 2)
  --seed N          seed of the shuffled order (default: drawn, then recorded)
  --results DIR     folder of the results files (default: Documents/Kestrin6)
  --interval MS     blank panels after each answer (default 500)
  --resume          go on with the newest unfinished session without asking
  --lang ja|en      language of the texts
  --summary         table and plot of results files; several participants&apos;
                    files are pooled
  -o OUT            with --summary: write the plot as SVG or PNG
  --pool-sessions   with --summary: a participant&apos;s sessions taken together

Exit status: 0 done, 1 a file could not be written, 2 a bad plan,
64 a bad command line or participant ID, 65 a file that is no results file
or results of different plans, 69 no display for the window.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="134"/>
        <source>Try &apos;kestrin-session --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="140"/>
        <source>cannot create the file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="146"/>
        <source>a write to a file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="153"/>
        <source>a display is needed to show the window: set DISPLAY or WAYLAND_DISPLAY (--summary needs none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionStart</name>
    <message>
        <location filename="../session_start.cpp" line="31"/>
        <source>An unfinished session of %1 was found:
%2
%3 of %4 trials are answered.

Continue this session?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="39"/>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="41"/>
        <source>Continue it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="44"/>
        <source>Start a new session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="103"/>
        <source>left untouched, not a results file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 conditions × %2 repeats make %3 trials, more than a session may have (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: too large to read into memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="125"/>
        <source>No unfinished session of %1 to resume: a new one begins.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryChart</name>
    <message>
        <location filename="../summary_chart.cpp" line="108"/>
        <source>Mean answer of %1 participants (± SE across participants)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="111"/>
        <source>Mean answer (± SE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="114"/>
        <source>Fin angle (degrees)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="116"/>
        <source>Answer (comparison = 100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="186"/>
        <source>veridical (100 × ShaftLength / ComparisonLength)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>veridical %1 (100 × ShaftLength / ComparisonLength)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <location filename="../summary_page.cpp" line="18"/>
        <source>figure kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="20"/>
        <source>fin angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="30"/>
        <source>condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="34"/>
        <source>participants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="36"/>
        <source>mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::SessionWindow</name>
    <message>
        <location filename="../session_window.cpp" line="17"/>
        <source>Kestrin6 session: magnitude estimation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="65"/>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="66"/>
        <source>The session is paused. Every answer given so far is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="68"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="70"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="117"/>
        <source>Results: %1
Summary: %2.summary.csv, %2.svg, %2.png</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::SetupPage</name>
    <message>
        <location filename="../setup_page.cpp" line="28"/>
        <source>built-in: %1 figure kinds x fin angles %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="29"/>
        <location filename="../setup_page.cpp" line="36"/>
        <source>Choose...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="34"/>
        <source>drawn at random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="41"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="48"/>
        <source>Participant ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="49"/>
        <location filename="../setup_page.cpp" line="62"/>
        <source>Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="50"/>
        <source>Repeats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="51"/>
        <source>Seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="52"/>
        <location filename="../setup_page.cpp" line="70"/>
        <source>Results folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="53"/>
        <source>Blank interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="63"/>
        <source>CSV plans (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="97"/>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrin::TrialPage</name>
    <message>
        <location filename="../trial_page.cpp" line="38"/>
        <source>Taking the length of the comparison stimulus as 100, estimate the length of the test stimulus as a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../trial_page.cpp" line="125"/>
        <source>Please type a number, such as 120 or 95.5.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
