<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CsvTable</name>
    <message>
        <location filename="../../export/csv_table.cpp" line="74"/>
        <source>a quote inside an unquoted cell at line %1, column %2</source>
        <translation>%1 行目 %2 列目: 引用符で囲まれていないセルの中に引用符があります</translation>
    </message>
    <message>
        <location filename="../../export/csv_table.cpp" line="89"/>
        <source>a quoted cell that is never closed at line %1, column %2</source>
        <translation>%1 行目 %2 列目: 引用符で始まるセルが閉じられていません</translation>
    </message>
    <message>
        <location filename="../../export/csv_table.cpp" line="107"/>
        <source>text after a closing quote at line %1, column %2</source>
        <translation>%1 行目 %2 列目: 閉じる引用符のあとに文字があります</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <location filename="../../stimulus/field_names.cpp" line="25"/>
        <source>FigureKind must be %1 or %2, not &apos;%3&apos;</source>
        <translation>FigureKind は %1 か %2 にしてください (&apos;%3&apos; ではなく)</translation>
    </message>
    <message>
        <location filename="../../stimulus/text_to_int.cpp" line="86"/>
        <source>&apos;%1&apos; is not an integer</source>
        <translation>&apos;%1&apos; は整数ではありません</translation>
    </message>
</context>
<context>
    <name>FieldValues</name>
    <message>
        <location filename="../../stimulus/field_values.cpp" line="44"/>
        <source>the step of a range must be 1 or more</source>
        <translation>範囲の刻みは 1 以上にしてください</translation>
    </message>
    <message>
        <location filename="../../stimulus/field_values.cpp" line="48"/>
        <source>the range %1 is empty: its end is below its start</source>
        <translation>範囲 %1 は空です: 終わりが始まりより小さくなっています</translation>
    </message>
</context>
<context>
    <name>QuotedText</name>
    <message>
        <location filename="../../stimulus/quoted_text.cpp" line="55"/>
        <source>%1… (%2 characters)</source>
        <translation>%1…（%2 文字）</translation>
    </message>
</context>
<context>
    <name>ResultsReader</name>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="52"/>
        <source>condition 0 is no row of a plan</source>
        <translation>条件 0 は計画のどの行でもありません</translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="57"/>
        <source>FigureKind %1 is no figure kind (0 to %2)</source>
        <translation>FigureKind %1 は図形の種類ではありません (0 から %2 まで)</translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="65"/>
        <source>the built-in plan has no condition %1</source>
        <translation>組み込みの計画に条件 %1 はありません</translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="72"/>
        <source>condition %1 of the built-in plan has %2 %3, not %4</source>
        <translation>組み込みの計画の条件 %1 では %2 は %3 で、%4 ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/plan_agreement.cpp" line="82"/>
        <source>condition %1 has %2 %3 here and %4 on line %5</source>
        <translation>条件 %1 の %2 が、ここでは %3、%5 行目では %4 です</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="81"/>
        <source>no answer</source>
        <translation>回答ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="90"/>
        <source>no plan digest</source>
        <translation>計画のダイジェストではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="96"/>
        <source>no planned number of trials</source>
        <translation>予定の試行数ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="112"/>
        <source>no method (%1)</source>
        <translation>方法ではありません (%1)</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="122"/>
        <source>the header&apos;s columns are those of %1</source>
        <translation>見出しの列は %1 のものです</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="134"/>
        <source>not a whole number</source>
        <translation>整数ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="135"/>
        <source>not a value of column %1</source>
        <translation>列 %1 の値ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="153"/>
        <source>not a number</source>
        <translation>数ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="164"/>
        <source>%1: line %2, column %3: %4 (&apos;%5&apos;)</source>
        <translation>%1: %2 行目 %3 列目: %4 (&apos;%5&apos;)</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="177"/>
        <source>%1: line %2: %3</source>
        <translation>%1: %2 行目: %3</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="198"/>
        <source>%1: empty, no results header</source>
        <translation>%1: 空のファイルで、結果ファイルの見出しの行がありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="220"/>
        <source>not the header of a results file</source>
        <translation>結果ファイルの見出しの行ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="231"/>
        <source>trial %1 where %2 was due</source>
        <translation>試行 %2 のはずのところが試行 %1 です</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="237"/>
        <source>another participant, seed, plan or planned trials than the first row</source>
        <translation>参加者、シード、計画、予定の試行数のどれかが最初の行と違います</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="116"/>
        <source>method %1 after %2 in the first row</source>
        <translation>最初の行の方法は %2 ですが、この行は %1 です</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="247"/>
        <source>%1: its lines end in a carriage return alone (CR, as classic Mac OS wrote them); save it with LF or CR LF line ends</source>
        <translation>%1: 行末が CR だけです (以前の Mac OS の書き方)。行末を LF か CR LF にして保存し直してください</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="269"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../experiment/results_reader.cpp" line="291"/>
        <source>%1 cells where a results row has %2</source>
        <translation>セルが %1 個あります (結果の行は %2 個)</translation>
    </message>
    <message>
        <location filename="../../experiment/adjustment_steps.cpp" line="25"/>
        <source>not a length from %1 to %2</source>
        <translation>%1 から %2 までの長さではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/adjustment_steps.cpp" line="70"/>
        <source>start_length %1 and the steps make %2</source>
        <translation>start_length %1 とステップを足すと %2 です</translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="22"/>
        <source>neither 1 (comparison longer) nor 0 (shorter)</source>
        <translation>1（比較刺激が長い）でも 0（短い）でもありません</translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="50"/>
        <source>neither 1 (from above) nor 2 (from below)</source>
        <translation>1（上から）でも 2（下から）でもありません</translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="55"/>
        <source>neither 1 nor 0</source>
        <translation>1 でも 0 でもありません</translation>
    </message>
    <message>
        <location filename="../../experiment/forced_choice.cpp" line="59"/>
        <source>not a step from %1 to %2</source>
        <translation>%1 から %2 へのステップではありません</translation>
    </message>
</context>
<context>
    <name>ResumeScan</name>
    <message>
        <location filename="../../experiment/resume_scan.cpp" line="67"/>
        <source>%1: not named ID_YYYYMMDD-HHMMSS.csv</source>
        <translation>%1: 名前が ID_YYYYMMDD-HHMMSS.csv の形ではありません</translation>
    </message>
</context>
<context>
    <name>SessionArguments</name>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="19"/>
        <source>%1: &apos;%2&apos; is not a whole number from %3 to %4</source>
        <translation>%1: &apos;%2&apos; は %3 から %4 までの整数ではありません</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="53"/>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="61"/>
        <source>%1 takes no value</source>
        <translation>%1 は値を取りません</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="148"/>
        <source>%1 is given twice</source>
        <translation>%1 が 2 回指定されています</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="75"/>
        <source>-o: &apos;%1&apos; must end in .svg or .png</source>
        <translation>-o: &apos;%1&apos; は .svg か .png で終わる名前にしてください</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="86"/>
        <source>--repeats does not go with --method staircase: its staircases run until --reversals or --staircase-trials stop them</source>
        <translation>--repeats は --method staircase と一緒には指定できません: 階段は --reversals か --staircase-trials で止まるまで続きます</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="94"/>
        <source>%1 belongs to --method staircase</source>
        <translation>%1 は --method staircase と一緒に指定します</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="103"/>
        <source>--summary needs at least one results file</source>
        <translation>--summary には結果ファイルが 1 つ以上必要です</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="107"/>
        <source>--summary takes only results files and -o</source>
        <translation>--summary に指定できるのは結果ファイルと -o だけです</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="111"/>
        <source>results files and -o belong to --summary</source>
        <translation>結果ファイルと -o は --summary と一緒に指定します</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="115"/>
        <source>--pool-sessions belongs to --summary</source>
        <translation>--pool-sessions は --summary と一緒に指定します</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="177"/>
        <source>--method: &apos;%1&apos; is no method (%2)</source>
        <translation>--method: &apos;%1&apos; は方法ではありません (%2)</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="196"/>
        <source>--lang: &apos;%1&apos; is neither ja nor en</source>
        <translation>--lang: &apos;%1&apos; は ja でも en でもありません</translation>
    </message>
    <message>
        <location filename="../../experiment/session_arguments.cpp" line="210"/>
        <source>unknown option %1</source>
        <translation>知らないオプション %1</translation>
    </message>
</context>
<context>
    <name>SessionMessages</name>
    <message>
        <location filename="../session_messages.cpp" line="35"/>
        <source>The participant ID is empty.</source>
        <translation>参加者IDが空です。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="37"/>
        <source>The participant ID is not valid UTF-8 text.</source>
        <translation>参加者IDが正しいUTF-8の文字列ではありません。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="40"/>
        <source>The participant ID may not contain %1 (a path separator).</source>
        <translation>参加者IDに %1（パスの区切り）は使えません。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="45"/>
        <source>The participant ID may not contain blanks.</source>
        <translation>参加者IDに空白は使えません。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="48"/>
        <source>The participant ID may not contain control characters (%1).</source>
        <translation>参加者IDに制御文字（%1）は使えません。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="53"/>
        <source>The participant ID is too long for a file name: at most %1 bytes of UTF-8.</source>
        <translation>参加者IDがファイル名には長すぎます: UTF-8 で %1 バイトまでです。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="59"/>
        <source>The participant ID may not begin with %1: a spreadsheet would read it as a formula.</source>
        <translation>参加者IDは %1 で始められません（表計算ソフトが数式として読むためです）。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="67"/>
        <source>The participant ID may contain only letters, digits, - and _, not %1.</source>
        <translation>参加者IDに使えるのは文字、数字、- と _ だけです（%1 は使えません）。</translation>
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
        <translation>使い方:
  kestrin-session [--participant ID] [--method M] [--plan FILE] [--repeats N]
                  [--seed N] [--reversals N] [--staircase-trials N]
                  [--results DIR] [--interval MS] [--resume] [--lang ja|en]
  kestrin-session --summary FILE.csv [FILE.csv ...] [-o OUT.svg|OUT.png]
  kestrin-session --help | --version

セッションを行います。計画の図形を一つずつ示し、観察者は測定法に従って応答します。
応答はそのたびに ID_YYYYMMDD-HHMMSS.csv に書き込まれます。
  magnitude   マグニチュード推定法: 比較刺激を100としたテスト刺激の長さを数字で
              入力して Enter
  adjustment  調整法: 比較刺激の長さを ←/→（1ピクセル）、Shift+←/→（10）、
              マウスホイール（1目盛りで1）で変えて Enter
  constant    恒常法: 計画の各行の比較刺激が長く見えれば →、短く見えれば ←
  staircase   階段法: 同じキーで答え、計画の各行の二つの階段が長さを決める

  --participant ID  観察者（文字、数字、- と _）。省略すると設定画面で尋ねます
  --method M        %3（既定 magnitude）
  --plan FILE       条件を並べた CSV の計画（既定: 図形%1種 × 矢羽の角度 %2）
  --repeats N       各条件を示す回数（既定 2。staircase では指定しない）
  --seed N          提示順の乱数の種（既定: 無作為に決めて記録）
  --reversals N     staircase: 各階段が N 回反転したら止まる（既定 12）
  --staircase-trials N  staircase: 各階段が N 試行で止まる（既定 60）
  --results DIR     結果ファイルのフォルダ（既定: ドキュメント/Kestrin6）
  --interval MS     回答後に刺激を消しておく時間（既定 500）
  --resume          終わっていない最新のセッションを尋ねずに続ける
  --lang ja|en      表示の言語
  --summary         結果ファイルの表とグラフ。複数の参加者のファイルはまとめて集計し、
                    測定法ごとに別の表にする
  -o OUT            --summary で、グラフを SVG か PNG で書き出す
  --pool-sessions   --summary で、同じ参加者の複数のセッションをまとめて集計する

終了ステータス: 0 完了、1 ファイルを書けない、2 計画の誤り、
64 コマンドラインか参加者IDの誤り、65 結果ファイルでないファイル、または異なる計画の結果、
69 ウィンドウを表示するディスプレイがない。
</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="148"/>
        <source>Try &apos;kestrin-session --help&apos;.</source>
        <translation>詳しくは &apos;kestrin-session --help&apos; を見てください。</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="160"/>
        <source>cannot create the file %1</source>
        <translation>ファイル %1 を作成できません</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="166"/>
        <source>a write to a file failed</source>
        <translation>ストリームへの書き込みエラー</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="176"/>
        <source>a display is needed to show the window: set DISPLAY or WAYLAND_DISPLAY (--summary needs none)</source>
        <translation>ウィンドウを表示するにはディスプレイが必要です: DISPLAY か WAYLAND_DISPLAY を設定してください (--summary には不要です)</translation>
    </message>
    <message>
        <location filename="../session_messages.cpp" line="183"/>
        <source>this display shows %1-bit colour: greys other than 0 and 255 are not shown exactly, so the figures differ from their numbers; use a 24-bit display. The session notes it beside its results file.</source>
        <translation>この画面は %1 ビットカラーのため、0 と 255 以外の明るさ（灰色）を正確に表示できず、図形が数値どおりになりません。24 ビットカラーの画面を使ってください。このことは結果ファイルの横に記録されます。</translation>
    </message>
</context>
<context>
    <name>SessionPlan</name>
    <message>
        <location filename="../../experiment/session_plan.cpp" line="18"/>
        <source>%1: the plan has no data rows</source>
        <translation>%1: 計画にデータの行がありません</translation>
    </message>
    <message>
        <location filename="../../experiment/plan_sweeps.cpp" line="24"/>
        <source>%1: line %2: with its ranges and lists the plan comes to more than %3 conditions</source>
        <translation>%1: %2 行目: 範囲とリストで計画の条件が %3 個を超えます</translation>
    </message>
</context>
<context>
    <name>SessionProgram</name>
    <message>
        <location filename="../session_program.cpp" line="48"/>
        <source>cannot write standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="57"/>
        <source>%1: its last line, without a line feed (a write cut off), was left out</source>
        <translation>%1: 改行のない最後の行 (途中で切れた書き込み) は除きました</translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="65"/>
        <source>%1: no answers, left out</source>
        <translation>%1: 回答がないため除きました</translation>
    </message>
    <message>
        <location filename="../session_program.cpp" line="119"/>
        <source>%1: too large to read into memory</source>
        <translation>%1: 大きすぎてメモリに読み込めません</translation>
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
        <translation>%1 の終わっていないセッションがあります:
%2
%4 試行のうち %3 試行に回答済みです。

このセッションを続けますか？</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="40"/>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="42"/>
        <source>Continue it</source>
        <translation>続ける</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="45"/>
        <source>Start a new session</source>
        <translation>新しく始める</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="85"/>
        <source>%1 conditions × %2 staircases × %3 trials make %4 trials, more than a session may have (%5)</source>
        <translation>%1 条件 × %2 系列 × %3 試行で %4 試行になり、1 セッションの上限（%5 試行）を超えます</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="138"/>
        <source>left untouched, not a results file: %1</source>
        <translation>結果ファイルではないため手を付けていません: %1</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="98"/>
        <source>%1 conditions × %2 repeats make %3 trials, more than a session may have (%4)</source>
        <translation>%1 条件 × %2 回の繰り返しで %3 試行になり、1 セッションの上限（%4 試行）を超えます</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="78"/>
        <source>%1: too large to read into memory</source>
        <translation>%1: 大きすぎてメモリに読み込めません</translation>
    </message>
    <message>
        <location filename="../session_start.cpp" line="160"/>
        <source>No unfinished session of %1 to resume: a new one begins.</source>
        <translation>%1 の再開できるセッションはありません。新しく始めます。</translation>
    </message>
</context>
<context>
    <name>SessionSummary</name>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="40"/>
        <source>no answers to summarise in %1</source>
        <translation>%1 にはまとめる回答がありません</translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="50"/>
        <source>different plans cannot be pooled: %1 (plan %2) and %3 (plan %4)</source>
        <translation>違う計画の結果はまとめられません: %1 (計画 %2) と %3 (計画 %4)</translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="62"/>
        <source>different methods are summarised apart: %1 (%2) and %3 (%4)</source>
        <translation>違う方法の結果は別々にまとめます: %1 (%2) と %3 (%4)</translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="93"/>
        <source>%1 and %2 hold the same session (participant %3, seed %4)</source>
        <translation>%1 と %2 は同じセッションです (参加者 %3、シード %4)</translation>
    </message>
    <message>
        <location filename="../../experiment/session_summary.cpp" line="99"/>
        <source>%1 and %2 are two sessions of participant %3</source>
        <translation>%1 と %2 は同じ参加者 %3 の 2 つのセッションです</translation>
    </message>
</context>
<context>
    <name>StimulusPlan</name>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="60"/>
        <source>%1 (%2: line %3, column %4)</source>
        <translation>%1 (%2: %3 行目 %4 列目)</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="79"/>
        <source>%1: line %2, column %3: the column &apos;%4&apos; appears twice</source>
        <translation>%1: %2 行目 %3 列目: 列 &apos;%4&apos; が 2 回あります</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="88"/>
        <source>%1: line %2, column %3: unknown field &apos;%4&apos;</source>
        <translation>%1: %2 行目 %3 列目: 知らないフィールド &apos;%4&apos;</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="119"/>
        <source>&apos;%1&apos; is not a format: %2</source>
        <translation>&apos;%1&apos; は形式 (%3 のいずれか) ではありません</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="128"/>
        <source>&apos;%1&apos; is not a panel: test or comparison</source>
        <translation>&apos;%1&apos; はパネル (test か comparison) ではありません</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="136"/>
        <source>&apos;%1&apos; is not a number of pixels per degree above 0</source>
        <translation>&apos;%1&apos; は 1 度あたりのピクセル数 (0 より大きい数) ではありません</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="149"/>
        <source>%1: line %2, column %3: %4 cells where the header has %5</source>
        <translation>%1: %2 行目 %3 列目: セルが %4 個あります (見出しの行は %5 個)</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="226"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="232"/>
        <source>%1: no header row naming the fields</source>
        <translation>%1: フィールド名を並べた見出しの行がありません</translation>
    </message>
    <message>
        <location filename="../../export/stimulus_plan.cpp" line="277"/>
        <source>%1: cannot be read: %2</source>
        <translation>%1: 読み込めません: %2</translation>
    </message>
</context>
<context>
    <name>SummaryChart</name>
    <message>
        <location filename="../summary_chart.cpp" line="253"/>
        <source>Illusion of %1 participants (± 95 % CI of the mean PSE across participants)</source>
        <translation>参加者 %1 人の錯視量（± 参加者間の平均 PSE の 95 % 信頼区間）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="257"/>
        <source>Illusion (± 95 % CI of the PSE)</source>
        <translation>錯視量（± PSE の 95 % 信頼区間）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="261"/>
        <source>Mean answer of %1 participants (± SE across participants)</source>
        <translation>参加者%1名の平均回答（± 参加者間の標準誤差）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="264"/>
        <source>Mean answer (± SE)</source>
        <translation>平均回答（± 標準誤差）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="268"/>
        <source>Fin angle (degrees)</source>
        <translation>矢羽の角度（度）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="271"/>
        <source>Illusion (% of ShaftLength)</source>
        <translation>錯視量（ShaftLength に対する %）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="272"/>
        <source>Answer (comparison = 100)</source>
        <translation>回答（比較刺激 = 100）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="358"/>
        <source>no illusion (PSE = ShaftLength)</source>
        <translation>錯視なし（PSE = ShaftLength）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="360"/>
        <source>veridical (100 × ShaftLength / ComparisonLength)</source>
        <translation>物理的に正しい値（100 × 主線の長さ / 比較刺激の長さ）</translation>
    </message>
    <message>
        <location filename="../summary_chart.cpp" line="362"/>
        <source>veridical %1 (100 × ShaftLength / ComparisonLength)</source>
        <translation>物理的に正しい値 %1（100 × 主線の長さ / 比較刺激の長さ）</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="96"/>
        <location filename="../forced_choice_chart.cpp" line="174"/>
        <source>Comparison length (px)</source>
        <translation>比較刺激の長さ（px）</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="97"/>
        <source>Proportion of answers &quot;longer&quot;</source>
        <translation>「長い」と答えた割合</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="150"/>
        <source>50 %: the PSE, marked by a dashed drop to the length axis</source>
        <translation>50 %: PSE（長さの軸へ下ろした破線）</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="161"/>
        <source>Answers &quot;longer&quot; of %1 participants, fitted cumulative normal</source>
        <translation>%1 人の参加者の「長い」の割合と当てはめた累積正規分布</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="165"/>
        <source>Answers &quot;longer&quot;, fitted cumulative normal</source>
        <translation>「長い」の割合と当てはめた累積正規分布</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="173"/>
        <source>Trial of the staircase</source>
        <translation>階段の試行</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="185"/>
        <source>, from above</source>
        <translation>、上から</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="186"/>
        <source>, from below</source>
        <translation>、下から</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="217"/>
        <source>Staircase tracks</source>
        <translation>階段の推移</translation>
    </message>
    <message>
        <location filename="../forced_choice_chart.cpp" line="222"/>
        <source>Colours as in the legend; solid: the staircase from above, dotted: from below; rings: reversals.</source>
        <translation>色は凡例と同じ。実線: 上からの階段、点線: 下からの階段、輪: 反転点。</translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <location filename="../summary_page.cpp" line="24"/>
        <source>figure kind</source>
        <translation>図形の種類</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="27"/>
        <source>fin angle</source>
        <translation>矢羽の角度</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="58"/>
        <source>PSE 95 % CI low</source>
        <translation>PSE 95 % CI 下限</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="61"/>
        <source>PSE 95 % CI high</source>
        <translation>PSE 95 % CI 上限</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="64"/>
        <source>mean of last reversals</source>
        <translation>最後の反転点の平均</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="73"/>
        <source>95 % CI low</source>
        <translation>95 % CI 下限</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="76"/>
        <source>95 % CI high</source>
        <translation>95 % CI 上限</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="79"/>
        <source>illusion %</source>
        <translation>錯視量 %</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="85"/>
        <source>condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="89"/>
        <source>participants</source>
        <translation>参加者数</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="97"/>
        <source>mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <location filename="../summary_page.cpp" line="192"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>kestrin::AdjustmentPart</name>
    <message>
        <location filename="../adjustment_part.cpp" line="34"/>
        <source>Match the comparison to the test line: ← / → 1 pixel, Shift+← / Shift+→ 10, wheel 1 a notch; Enter when equal.</source>
        <translation>比較刺激を線分と同じ長さに: ← / → 1ピクセル、Shift+← / Shift+→ 10、ホイール 1目盛り1、決まったら Enter。</translation>
    </message>
</context>
<context>
    <name>kestrin::SessionWindow</name>
    <message>
        <location filename="../session_window.cpp" line="29"/>
        <source>Kestrin6 session: magnitude estimation</source>
        <translation>Kestrin6 セッション・マグニチュード推定法（量的見積り）</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="32"/>
        <source>Kestrin6 session: %1</source>
        <translation>Kestrin6 セッション・%1</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="109"/>
        <source>Paused</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="110"/>
        <source>The session is paused. Every answer given so far is saved.</source>
        <translation>セッションを一時停止しました。これまでの回答はすべて保存されています。</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="112"/>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="114"/>
        <source>Stop</source>
        <translation>終了する</translation>
    </message>
    <message>
        <location filename="../session_window.cpp" line="161"/>
        <source>Results: %1
Summary: %2.summary.csv, %2.svg, %2.png</source>
        <translation>結果: %1
集計: %2.summary.csv、%2.svg、%2.png</translation>
    </message>
</context>
<context>
    <name>kestrin::SetupPage</name>
    <message>
        <location filename="../setup_page.cpp" line="38"/>
        <source>built-in: %1 figure kinds x fin angles %2</source>
        <translation>組み込み: 図形%1種 × 矢羽の角度 %2</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="41"/>
        <location filename="../setup_page.cpp" line="48"/>
        <source>Choose...</source>
        <translation>選択...</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="46"/>
        <source>drawn at random</source>
        <translation>無作為に決める</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="53"/>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="60"/>
        <source>Participant ID</source>
        <translation>参加者ID</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="61"/>
        <source>Method</source>
        <translation>測定法</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="62"/>
        <location filename="../setup_page.cpp" line="75"/>
        <source>Plan</source>
        <translation>計画ファイル</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="63"/>
        <source>Repeats</source>
        <translation>繰り返し回数</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="64"/>
        <source>Seed</source>
        <translation>乱数の種</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="65"/>
        <location filename="../setup_page.cpp" line="83"/>
        <source>Results folder</source>
        <translation>結果の保存先フォルダ</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="66"/>
        <source>Blank interval</source>
        <translation>回答後の空白時間</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="76"/>
        <source>CSV plans (*.csv);;All files (*)</source>
        <translation>CSV の計画ファイル (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location filename="../setup_page.cpp" line="125"/>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation>乱数の種は 0 から 18446744073709551615 までの整数で指定してください。</translation>
    </message>
</context>
<context>
    <name>kestrin::TrialPage</name>
    <message>
        <location filename="../magnitude_part.cpp" line="26"/>
        <source>Taking the length of the comparison stimulus as 100, estimate the length of the test stimulus as a number.</source>
        <translation>比較刺激の長さを100とした時のテスト刺激の長さを量的に見積もる。</translation>
    </message>
    <message>
        <location filename="../magnitude_part.cpp" line="62"/>
        <source>Please type a number, such as 120 or 95.5.</source>
        <translation>120 や 95.5 のように数字で入力してください。</translation>
    </message>
</context>
</TS>
