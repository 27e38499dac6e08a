<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AtomicSave</name>
    <message>
        <source>読み取り専用のファイルです。書き換えずに残しました</source>
        <translation>The file is read-only; it was left as it was</translation>
    </message>
    <message>
        <source>別のユーザーのファイルです。持ち主を変えずには書き換えられないので残しました</source>
        <translation>The file belongs to another user; it cannot be rewritten without changing its owner, so it was left as it was</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <source>帯域幅「%1」Hz は受信機の範囲外です（%2 Hz から %3 Hz）</source>
        <translation>Bandwidth &quot;%1&quot; Hz is outside the receiver&apos;s range (%2 Hz to %3 Hz)</translation>
    </message>
</context>
<context>
    <name>ChirpCsv</name>
    <message>
        <source>列が足りません</source>
        <translation>Too few columns</translation>
    </message>
    <message>
        <source>周波数「%1」は MHz の数ではありません</source>
        <translation>Frequency &quot;%1&quot; is not a number of MHz</translation>
    </message>
    <message>
        <source>モード「%1」は受信できません</source>
        <translation>Mode &quot;%1&quot; cannot be received</translation>
    </message>
</context>
<context>
    <name>ConfirmBox</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>EditorLabel</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>周波数</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>開始周波数</source>
        <translation>Start frequency</translation>
    </message>
    <message>
        <source>停止周波数</source>
        <translation>Stop frequency</translation>
    </message>
    <message>
        <source>グループ</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>グループ名</source>
        <translation>Group name</translation>
    </message>
</context>
<context>
    <name>EditorMessage</name>
    <message>
        <source>「%1」に「=」や改行は使えません。</source>
        <translation>&quot;%1&quot; cannot contain &quot;=&quot; or a line break.</translation>
    </message>
    <message>
        <source>「%1」は 0 から 99999999 までの Hz で入力してください。</source>
        <translation>Enter &quot;%1&quot; in Hz, from 0 to 99999999.</translation>
    </message>
    <message>
        <source>「%1」に改行は使えません。</source>
        <translation>&quot;%1&quot; cannot contain a line break.</translation>
    </message>
    <message>
        <source>「%1」の番号は 999 までです。これ以上グループを追加できません。</source>
        <translation>&quot;%1&quot; numbers go up to 999. No more groups can be added.</translation>
    </message>
    <message>
        <source>「%1」のグループ番号が 000 から 999 の範囲にありません。</source>
        <translation>The group number of &quot;%1&quot; is not between 000 and 999.</translation>
    </message>
    <message>
        <source>メモリー「%1」の設定が10桁でないため、エクスポートできません。</source>
        <translation>Memory &quot;%1&quot; cannot be exported: its setting is not 10 digits.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not an integer</translation>
    </message>
    <message>
        <source>「%1」の「%2」はShift-JISで表せないため使えません。</source>
        <translation>&quot;%2&quot; in &quot;%1&quot; cannot be written in Shift-JIS and cannot be used.</translation>
    </message>
    <message>
        <source>同じ名称です<byte value="xd"/>
グループ番号だけ変更しますか？</source>
        <translation>The name is the same.<byte value="xd"/>
Change only the group number?</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>メモリーが足りません。読み込みませんでした</source>
        <translation>Not enough memory; the file was not read</translation>
    </message>
</context>
<context>
    <name>GqrxCsv</name>
    <message>
        <source>項目が足りません</source>
        <translation>Too few fields</translation>
    </message>
    <message>
        <source>周波数「%1」は Hz の整数ではありません</source>
        <translation>Frequency &quot;%1&quot; is not a whole number of Hz</translation>
    </message>
    <message>
        <source>変調「%1」は受信できません</source>
        <translation>Modulation &quot;%1&quot; cannot be received</translation>
    </message>
    <message>
        <source>帯域幅「%1」は Hz の整数ではありません</source>
        <translation>Bandwidth &quot;%1&quot; is not a whole number of Hz</translation>
    </message>
</context>
<context>
    <name>MemoryCsv</name>
    <message>
        <source>引用符が閉じていません</source>
        <translation>A quote is not closed</translation>
    </message>
    <message>
        <source>列が足りません</source>
        <translation>Too few columns</translation>
    </message>
    <message>
        <source>周波数「%1」は Hz の整数ではありません</source>
        <translation>Frequency &quot;%1&quot; is not a whole number of Hz</translation>
    </message>
    <message>
        <source>モード「%1」はありません</source>
        <translation>No mode &quot;%1&quot;</translation>
    </message>
    <message>
        <source>帯域幅「%1」はありません</source>
        <translation>No bandwidth &quot;%1&quot;</translation>
    </message>
    <message>
        <source>見出しに列「%1」がありません</source>
        <translation>The header has no column &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>MemoryFileActions</name>
    <message>
        <source>ブックマークのタグをメモリースキャンのグループにしますか?</source>
        <translation>Make the bookmarks&apos; tags memory-scan groups?</translation>
    </message>
    <message>
        <source>グループを作りました: %1</source>
        <translation>Made groups: %1</translation>
    </message>
</context>
<context>
    <name>MemoryImport</name>
    <message>
        <source>  %1 行目: </source>
        <translation>  line %1: </translation>
    </message>
    <message>
        <source>メモリーを %1 件読み込みました。</source>
        <translation>Read %1 memories.</translation>
    </message>
    <message>
        <source>

%1 (%2 件):</source>
        <translation>

%1 (%2):</translation>
    </message>
    <message>
        <source>名前を変えて読み込みました (Shift-JIS にない文字は「?」)</source>
        <translation>Read under another name (characters Shift-JIS lacks became &quot;?&quot;)</translation>
    </message>
    <message>
        <source>周波数が 10 kHz～30 MHz の外にあるため読み込みませんでした</source>
        <translation>Not read: the frequency is outside 10 kHz to 30 MHz</translation>
    </message>
    <message>
        <source>同じ名前のメモリーがあるため読み込みませんでした</source>
        <translation>Not read: a memory of the same name exists</translation>
    </message>
    <message>
        <source>読めない行がありました</source>
        <translation>Lines that could not be read</translation>
    </message>
    <message>
        <source>

ほかに %1 行あります。</source>
        <translation>

%1 more lines.</translation>
    </message>
</context>
<context>
    <name>MemoryListFiles</name>
    <message>
        <source>gqrx ブックマーク bookmarks.csv (*.csv)</source>
        <translation>gqrx bookmarks bookmarks.csv (*.csv)</translation>
    </message>
    <message>
        <source>すべての行を書いたファイルを作れませんでした: %1</source>
        <translation>The file with every line could not be made: %1</translation>
    </message>
    <message>
        <source>すべての行は次のファイルにあります: %1</source>
        <translation>Every line is in this file: %1</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>設定のないメモリーは書き出しませんでした (%1 件): %2</source>
        <translation>Memories without a setting were not exported (%1): %2</translation>
    </message>
</context>
<context>
    <name>PanelFiles</name>
    <message>
        <source>: 読み込めなかったため、上書きせずに残しました</source>
        <translation>: could not be read, so it was left as it was, not overwritten</translation>
    </message>
</context>
<context>
    <name>PosixSerialDevice</name>
    <message>
        <source>: ほかのプログラムがこのポートを使用中です</source>
        <translation>: another program is using this port</translation>
    </message>
    <message>
        <source>: このデバイスは接続されていません</source>
        <translation>: this device is not connected</translation>
    </message>
    <message>
        <source>: シリアルポートではありません</source>
        <translation>: not a serial port</translation>
    </message>
    <message>
        <source>: このポートは %1 ビット/秒では動作できません（%2 ビット/秒で動作中）</source>
        <translation>: this port cannot run at %1 bits per second (it runs at %2)</translation>
    </message>
    <message>
        <source>: このポートはこの文字形式に対応していません</source>
        <translation>: this port does not support this character format</translation>
    </message>
    <message>
        <source>: このポートを使う権限がありません。ユーザーを dialout グループに加える必要があるかもしれません（sudo usermod -aG dialout $USER の後、ログインし直してください）</source>
        <translation>: no permission to use this port. The user may have to join the dialout group (sudo usermod -aG dialout $USER, then log in again)</translation>
    </message>
</context>
<context>
    <name>SerialSettings</name>
    <message>
        <source>%1に制御文字は使えません</source>
        <translation>%1 cannot hold control characters</translation>
    </message>
    <message>
        <source>%1に使えない文字があります: %2</source>
        <translation>%1 holds a character that cannot be used: %2</translation>
    </message>
    <message>
        <source>%1の値が数値ではありません: &quot;%2&quot;</source>
        <translation>The value of %1 is not a number: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>ＣＯＭポート</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>ビット/秒</source>
        <translation>Bits per second</translation>
    </message>
    <message>
        <source>データ ビット</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>パリティ</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>ストップビット</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>フロー制御</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>ポート名が正しくありません: &quot;%1&quot;
COM1 のように番号で終わる名前か、/ で始まるデバイスのパスを指定してください</source>
        <translation>The port name is not right: &quot;%1&quot;
Give a name ending in a number, such as COM1, or a device path beginning with /</translation>
    </message>
</context>
<context>
    <name>TAdifTexts</name>
    <message>
        <source>記録 %1: %2</source>
        <translation>Record %1: %2</translation>
    </message>
</context>
<context>
    <name>TCommX</name>
    <message>
        <source>ポートは、すでにオープンされています</source>
        <translation>The port is open already</translation>
    </message>
    <message>
        <source>ポートをオープンできませんでした</source>
        <translation>The port could not be opened</translation>
    </message>
    <message>
        <source>送信用スレッドを生成できませんでした</source>
        <translation>The sending thread could not be made</translation>
    </message>
    <message>
        <source>受信用スレッドを生成できませんでした</source>
        <translation>The receiving thread could not be made</translation>
    </message>
    <message>
        <source>通信速度の設定でエラーが発生しました</source>
        <translation>Setting the bit rate failed</translation>
    </message>
    <message>
        <source>通信ビット数の設定でエラーが発生しました</source>
        <translation>Setting the data bits failed</translation>
    </message>
    <message>
        <source>通信パリティチェックの設定でエラーが発生しました</source>
        <translation>Setting the parity failed</translation>
    </message>
    <message>
        <source>通信ストップビット数の設定でエラーが発生しました</source>
        <translation>Setting the stop bits failed</translation>
    </message>
    <message>
        <source>通信フロー制御の設定で失敗しました</source>
        <translation>Setting the flow control failed</translation>
    </message>
    <message>
        <source>通信タイムアウト時間の設定で失敗しました</source>
        <translation>Setting the timeouts failed</translation>
    </message>
    <message>
        <source>Ｘｏｎ文字の設定でエラーが発生しました</source>
        <translation>Setting the Xon character failed</translation>
    </message>
    <message>
        <source>Ｘｏｆｆ文字の設定でエラーが発生しました</source>
        <translation>Setting the Xoff character failed</translation>
    </message>
    <message>
        <source>通信用ポートのバッファを準備できませんでした</source>
        <translation>The port&apos;s buffers could not be made ready</translation>
    </message>
    <message>
        <source>COM%1: ポート番号は 1 から始まります</source>
        <translation>COM%1: port numbers begin at 1</translation>
    </message>
</context>
<context>
    <name>TFolderLock</name>
    <message>
        <source>ロックファイルの場所にロックできないもの（リンク、FIFO など）があり、置き換えられません（%1）。これを取り除いてから起動してください</source>
        <translation>Something that cannot be locked (a link, a FIFO, ...) is where the lock file goes and cannot be replaced (%1). Remove it, then start again</translation>
    </message>
</context>
<context>
    <name>TGroupRows</name>
    <message>
        <source>000:すべて</source>
        <translation>000:All</translation>
    </message>
</context>
<context>
    <name>TLogCsvTexts</name>
    <message>
        <source>引用符が閉じていません</source>
        <translation>A quote is not closed</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
</context>
<context>
    <name>TLogEntryForm</name>
    <message>
        <source>受信ログに記録</source>
        <translation>Add to the reception log</translation>
    </message>
    <message>
        <source>SINPO 5桁 / SIO 3桁 (1～5)</source>
        <translation>SINPO 5 digits / SIO 3 digits (1-5)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>日時 (UTC)</source>
        <translation>Date and time (UTC)</translation>
    </message>
    <message>
        <source>周波数 (kHz)</source>
        <translation>Frequency (kHz)</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>帯域</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>局</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>対象</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>SINPO/SIO</source>
        <translation>SINPO/SIO</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>受信ログの記録を編集</source>
        <translation>Edit the reception log entry</translation>
    </message>
    <message>
        <source>周波数は kHz の数で入れてください (例: 9750.00)</source>
        <translation>Enter the frequency as a number of kHz (for example 9750.00)</translation>
    </message>
    <message>
        <source>SINPO は 1～5 の数字 5 桁、SIO は 3 桁です</source>
        <translation>SINPO is 5 digits of 1-5, SIO 3 digits</translation>
    </message>
</context>
<context>
    <name>TLogFieldTexts</name>
    <message>
        <source>日付か時刻が読めません</source>
        <translation>The date or time cannot be read</translation>
    </message>
    <message>
        <source>周波数が読めません</source>
        <translation>The frequency cannot be read</translation>
    </message>
</context>
<context>
    <name>TLogForm</name>
    <message>
        <source>受信ログ</source>
        <translation>Reception log</translation>
    </message>
    <message>
        <source>局・言語・対象・国・SINPO・備考で絞り込み</source>
        <translation>Filter by station, language, target, country, SINPO, remarks</translation>
    </message>
    <message>
        <source>全バンド</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>から</source>
        <translation>from</translation>
    </message>
    <message>
        <source>まで</source>
        <translation>to</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>受信報告をコピー</source>
        <translation>Copy reception report</translation>
    </message>
    <message>
        <source>ADIF に書き出す</source>
        <translation>Export ADIF</translation>
    </message>
    <message>
        <source>CSV に書き出す</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>絞り込んだ記録を書き出します</source>
        <translation>Exports the filtered entries</translation>
    </message>
    <message>
        <source>ADIF (.adi) か CSV のファイルから記録を加えます</source>
        <translation>Adds entries from an ADIF (.adi) or CSV file</translation>
    </message>
    <message numerus="yes">
        <source>%n 件以上</source>
        <translation>
            <numerusform>%n or more entry</numerusform>
            <numerusform>%n or more entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 件</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message>
        <source>受信できる範囲 (10kHz～30MHz) の外です</source>
        <translation>Outside the receivable range (10 kHz to 30 MHz)</translation>
    </message>
    <message>
        <source>%1 kHz に同調しました</source>
        <translation>Tuned to %1 kHz</translation>
    </message>
    <message>
        <source>QTX-57Aに接続していません</source>
        <translation>Not connected to the QTX-57A</translation>
    </message>
    <message>
        <source>この設定には同調できません</source>
        <translation>This setting cannot be tuned</translation>
    </message>
    <message>
        <source>回線が送れない状態です (同調は送られませんでした)</source>
        <translation>The line cannot send (the tuning was not sent)</translation>
    </message>
    <message>
        <source>記録を選んでください</source>
        <translation>Choose an entry</translation>
    </message>
    <message>
        <source>この記録を削除しますか?
%1</source>
        <translation>Delete this entry?
%1</translation>
    </message>
    <message>
        <source>削除しました: %1</source>
        <translation>Deleted: %1</translation>
    </message>
    <message>
        <source>受信報告をクリップボードにコピーしました</source>
        <translation>The reception report is on the clipboard</translation>
    </message>
    <message>
        <source>ADIF (*.adi)</source>
        <translation>ADIF (*.adi)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n 件を書き出しました: %1</source>
        <translation>
            <numerusform>Exported %n entry: %1</numerusform>
            <numerusform>Exported %n entries: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>ADIF か CSV (*.adi *.adif *.csv);;すべてのファイル (*)</source>
        <translation>ADIF or CSV (*.adi *.adif *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>CSV の見出しに QSO_DATE の列がありません</source>
        <translation>The CSV header has no QSO_DATE column</translation>
    </message>
    <message>
        <source>%1 件を加えました (すでにある %2 件、読めない %3 件は除きました)</source>
        <translation>Added %1 entries (left out %2 already there and %3 unreadable)</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>バンド</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>この日から (UTC)</source>
        <translation>From this day (UTC)</translation>
    </message>
    <message>
        <source>この日まで (UTC)</source>
        <translation>To this day (UTC)</translation>
    </message>
</context>
<context>
    <name>TLogModel</name>
    <message>
        <source>日時 (UTC)</source>
        <translation>Date and time (UTC)</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>帯域</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>局</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>対象</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>SINPO/SIO</source>
        <translation>SINPO/SIO</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
</context>
<context>
    <name>TLogTexts</name>
    <message>
        <source>受信日: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>時刻 (UTC): %1</source>
        <translation>Time (UTC): %1</translation>
    </message>
    <message>
        <source>周波数: %1 kHz</source>
        <translation>Frequency: %1 kHz</translation>
    </message>
    <message>
        <source>モード: %1</source>
        <translation>Mode: %1</translation>
    </message>
    <message>
        <source>局: %1</source>
        <translation>Station: %1</translation>
    </message>
    <message>
        <source>言語: %1</source>
        <translation>Language: %1</translation>
    </message>
    <message>
        <source>備考: %1</source>
        <translation>Remarks: %1</translation>
    </message>
</context>
<context>
    <name>TMScanForm</name>
    <message>
        <source>メモリースキャンの編集</source>
        <translation>Edit memory scan</translation>
    </message>
    <message>
        <source>グループ一覧</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>List</translation>
    </message>
    <message>
        <source>挿入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>インポート</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMemEditForm</name>
    <message>
        <source>メモリー編集</source>
        <translation>Memory editor</translation>
    </message>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>読み込み...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>書き出し...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>メモリーの読み込み</source>
        <translation>Import memories</translation>
    </message>
    <message>
        <source>メモリーの書き出し</source>
        <translation>Export memories</translation>
    </message>
</context>
<context>
    <name>TNameValueEditorForm</name>
    <message>
        <source>一覧</source>
        <translation>List</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>挿入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>ソート 昇順</source>
        <translation>Sort ascending</translation>
    </message>
    <message>
        <source>ソート 降順</source>
        <translation>Sort descending</translation>
    </message>
</context>
<context>
    <name>TPanelCore</name>
    <message>
        <source>メモリー「%1」には %2 が記憶されています。
%3 で上書きしますか？</source>
        <translation>Memory &quot;%1&quot; holds %2.
Overwrite it with %3?</translation>
    </message>
    <message>
        <source>データがありません<byte value="xd"/>
このラベルを削除します</source>
        <translation>There is no data.<byte value="xd"/>
This label will be deleted.</translation>
    </message>
</context>
<context>
    <name>TQTX57MainForm</name>
    <message>
        <source>受信ログに記録</source>
        <translation>Add to the reception log</translation>
    </message>
    <message>
        <source>受信ログ</source>
        <translation>Reception log</translation>
    </message>
    <message>
        <source>flrig互換サーバーを開始できません</source>
        <translation>The flrig-compatible server cannot start</translation>
    </message>
    <message>
        <source>flrig互換サーバー (%1:%2)</source>
        <translation>flrig-compatible server (%1:%2)</translation>
    </message>
    <message>
        <source>言語 (Language)</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>英語 (English)</source>
        <translation>English</translation>
    </message>
    <message>
        <source>メモリー「%1」(%2) を削除しました</source>
        <translation>Deleted memory &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>メモリー「%1」が新たに記憶されているため、削除を元に戻せません</source>
        <translation>Memory &quot;%1&quot; has been stored anew; the deletion cannot be undone</translation>
    </message>
    <message>
        <source>リモート操作...</source>
        <translation>Remote control...</translation>
    </message>
    <message>
        <source>リモート操作のページを開けません</source>
        <translation>The remote-control page cannot be opened</translation>
    </message>
    <message>
        <source>周波数</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>%1の桁</source>
        <translation>%1 digit</translation>
    </message>
    <message>
        <source>・</source>
        <translation>·</translation>
    </message>
    <message>
        <source>メモリー</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>スキャン範囲</source>
        <translation>Scan range</translation>
    </message>
    <message>
        <source>メモリースキャンのグループ</source>
        <translation>Memory-scan group</translation>
    </message>
    <message>
        <source>接続済</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>シリアルポートの設定</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>メモリーの編集</source>
        <translation>Edit memories</translation>
    </message>
    <message>
        <source>スキャン・データの編集</source>
        <translation>Edit scan data</translation>
    </message>
    <message>
        <source>メモリースキャンの編集</source>
        <translation>Edit memory scan</translation>
    </message>
    <message>
        <source>放送スケジュール</source>
        <translation>Broadcast schedule</translation>
    </message>
    <message>
        <source>マウスホイール反転</source>
        <translation>Invert mouse wheel</translation>
    </message>
    <message>
        <source>プログラムを終了する</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Tab/クリック: 数字入力, ←→: 桁, ↑↓: 同調, PgUp/PgDn: 10ステップ, Enter: 同調, Esc: 取消</source>
        <translation>Tab/click: type digits, Left/Right: digit, Up/Down: tune, PgUp/PgDn: 10 steps, Enter: tune, Esc: cancel</translation>
    </message>
    <message>
        <source>次のファイルを読み込めませんでした</source>
        <translation>These files could not be read</translation>
    </message>
    <message>
        <source>次のファイルを保存できませんでした</source>
        <translation>These files could not be saved</translation>
    </message>
    <message>
        <source>rigctld互換サーバーを開始できません</source>
        <translation>The rigctld-compatible server cannot start</translation>
    </message>
    <message>
        <source>rigctld互換サーバー (%1:%2)</source>
        <translation>rigctld-compatible server (%1:%2)</translation>
    </message>
</context>
<context>
    <name>TReceptionLog</name>
    <message>
        <source>SQLite のデータベースではありません</source>
        <translation>Not an SQLite database</translation>
    </message>
    <message>
        <source>ファイルを作れません (フォルダーに書き込めません)</source>
        <translation>The file cannot be made (the folder cannot be written)</translation>
    </message>
    <message>
        <source>読み取り専用です (記録は保存できません)</source>
        <translation>Read-only (entries cannot be saved)</translation>
    </message>
    <message>
        <source>このプログラムより新しい形式です (版 %1、読めるのは版 %2 まで)</source>
        <translation>A newer format than this program knows (version %1; it reads up to version %2)</translation>
    </message>
    <message>
        <source>古い形式で、読み取り専用のため更新できません (版 %1)</source>
        <translation>An older format that cannot be updated because it is read-only (version %1)</translation>
    </message>
    <message>
        <source>受信ログが開かれていません</source>
        <translation>The reception log is not open</translation>
    </message>
    <message>
        <source>受信日時がありません</source>
        <translation>No date and time of reception</translation>
    </message>
    <message>
        <source>この記録はもうありません</source>
        <translation>This entry is gone</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
</context>
<context>
    <name>TRemoteForm</name>
    <message>
        <source>リモート操作</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>リモート操作のページを開く</source>
        <translation>Open the remote-control page</translation>
    </message>
    <message>
        <source>アドレス</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>ポート</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>このアドレスでは、同じネットワークの他の機器からもページに届きます。HTTPSで暗号化し、ペアリングした機器だけを通しますが、信頼できる家庭内のネットワークでだけ使ってください。</source>
        <translation>At this address other devices on the same network reach the page too. It is encrypted with HTTPS and lets only paired devices in, but use it only on a home network you trust.</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>ペアリングコードを表示</source>
        <translation>Show pairing code</translation>
    </message>
    <message>
        <source>ペアリングした機器</source>
        <translation>Paired devices</translation>
    </message>
    <message>
        <source>選んだ機器の許可を取り消す</source>
        <translation>Revoke the chosen device</translation>
    </message>
    <message>
        <source>ページ: %1</source>
        <translation>Page: %1</translation>
    </message>
    <message>
        <source>ページは閉じています</source>
        <translation>The page is closed</translation>
    </message>
    <message>
        <source>証明書の指紋 (SHA-256): %1</source>
        <translation>Certificate fingerprint (SHA-256): %1</translation>
    </message>
    <message>
        <source>リモート操作のページを開けません: %1</source>
        <translation>The remote-control page cannot be opened: %1</translation>
    </message>
    <message>
        <source>%1（あと%2秒）</source>
        <translation>%1 (%2 s left)</translation>
    </message>
</context>
<context>
    <name>TRemotePanel</name>
    <message>
        <source>QTX-57Aに接続していません</source>
        <translation>Not connected to the QTX-57A</translation>
    </message>
    <message>
        <source>この設定には同調できません（モードか帯域幅が未選択、または周波数が範囲外です）</source>
        <translation>This setting cannot be tuned (no mode or bandwidth chosen, or the frequency is out of range)</translation>
    </message>
    <message>
        <source>受信機への回線が詰まっているため、送れませんでした</source>
        <translation>The line to the receiver is stalled; nothing was sent</translation>
    </message>
    <message>
        <source>メモリーの一覧が変わりました。もう一度選んでください</source>
        <translation>The memory list has changed; choose again</translation>
    </message>
</context>
<context>
    <name>TRemoteServer</name>
    <message>
        <source>アドレス「%1」はIPアドレスではありません</source>
        <translation>The address &quot;%1&quot; is not an IP address</translation>
    </message>
    <message>
        <source>ポート番号 %1 は使えません</source>
        <translation>Port number %1 cannot be used</translation>
    </message>
    <message>
        <source>パネルの「リモート操作」で表示されるペアリングコードを入力してください</source>
        <translation>Enter the pairing code shown in the panel&apos;s &quot;Remote control&quot; window</translation>
    </message>
    <message>
        <source>コードが違います（あと%1回）</source>
        <translation>Wrong code (%1 tries left)</translation>
    </message>
    <message>
        <source>有効なコードがありません。パネルで新しいコードを表示してください</source>
        <translation>There is no valid code; show a new code on the panel</translation>
    </message>
    <message>
        <source>間違いが続いたため、%1秒待ってください</source>
        <translation>Too many wrong codes; wait %1 seconds</translation>
    </message>
</context>
<context>
    <name>TSCANForm</name>
    <message>
        <source>スキャン・データの設定</source>
        <translation>Scan data settings</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>検索 (kHz 9410・9400-9500、放送局、言語・国の名前かコード)</source>
        <translation>Search (kHz 9410, 9400-9500, station, language or country name or code)</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>放送中</source>
        <translation>On the air</translation>
    </message>
    <message>
        <source>1時間以内</source>
        <translation>Within an hour</translation>
    </message>
    <message>
        <source>いつでも</source>
        <translation>Any time</translation>
    </message>
    <message>
        <source>放送中と、これから1時間のうちに始まるもの</source>
        <translation>On the air, and starting within the next hour</translation>
    </message>
    <message>
        <source>ファイルの放送すべて</source>
        <translation>Every broadcast in the file</translation>
    </message>
    <message>
        <source>受信ログに記録</source>
        <translation>Add to the reception log</translation>
    </message>
    <message>
        <source>読み込んでいます...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>、曜日の書き方が分からない行 %1 件 (%2)</source>
        <translation>, %1 lines with days that cannot be read (%2)</translation>
    </message>
    <message>
        <source>このファイルは %1 の季節のものです。今は %2 です</source>
        <translation>This file is for season %1; it is now %2</translation>
    </message>
    <message>
        <source>EiBi の sked-b26.csv のようなファイルを次のフォルダーに置いてください: %1</source>
        <translation>Put a file such as EiBi&apos;s sked-b26.csv into this folder: %1</translation>
    </message>
    <message>
        <source>リストは %1 で公開されています (季節ごとに一つ、自由に使えます)</source>
        <translation>The lists are published at %1 (one for each season, free to use)</translation>
    </message>
    <message>
        <source>%1 を読み込んでいます...</source>
        <translation>Loading %1...</translation>
    </message>
    <message>
        <source>DRM の放送です。この受信機では受信できないので同調しません</source>
        <translation>A DRM broadcast: this receiver cannot receive it, so it is not tuned</translation>
    </message>
    <message>
        <source>%1 %2 (%3) %4 UTC · 放送中 %5 件 · 現地 %6 %7</source>
        <translation>%1 %2 (%3) %4 UTC · %5 on the air · local %6 %7</translation>
    </message>
    <message>
        <source>メモリーに追加する行を選んでください</source>
        <translation>Choose the rows to add to the memories</translation>
    </message>
    <message>
        <source>DRM の %1 件は受信できないので除きました</source>
        <translation>Left out %1 DRM broadcasts that cannot be received</translation>
    </message>
    <message>
        <source>グループにする行がありません (表示されている放送がありません)</source>
        <translation>No rows to group (no broadcast is shown)</translation>
    </message>
    <message>
        <source>グループを作れませんでした: どの行も受信できる範囲 (10kHz～30MHz) の外です</source>
        <translation>No group made: every row is outside the receivable range (10 kHz to 30 MHz)</translation>
    </message>
    <message>
        <source>グループを作れませんでした: グループの番号 (001～999) がすべて使われています</source>
        <translation>No group made: every group number (001 to 999) is taken</translation>
    </message>
    <message>
        <source>グループを作れませんでした: 受信できる行がありません (DRM など)</source>
        <translation>No group made: no row can be received (DRM and the like)</translation>
    </message>
    <message>
        <source>放送スケジュール</source>
        <translation>Broadcast schedule</translation>
    </message>
    <message>
        <source>受信できる範囲 (10kHz～30MHz) の外です</source>
        <translation>Outside the receivable range (10 kHz to 30 MHz)</translation>
    </message>
    <message>
        <source>QTX-57Aに接続していません</source>
        <translation>Not connected to the QTX-57A</translation>
    </message>
    <message>
        <source>スケジュールのファイルがありません (sked-*.csv)</source>
        <translation>No schedule file (sked-*.csv)</translation>
    </message>
    <message>
        <source>、%1: %2 件</source>
        <translation>, %1: %2</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>バンド</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>ダイヤル付近</source>
        <translation>Near the dial</translation>
    </message>
    <message>
        <source>ファイルを開く...</source>
        <translation>Open file...</translation>
    </message>
    <message>
        <source>メモリーに追加</source>
        <translation>Add to memories</translation>
    </message>
    <message>
        <source>グループにする</source>
        <translation>Make a group</translation>
    </message>
    <message>
        <source>すべてのバンド</source>
        <translation>All bands</translation>
    </message>
    <message>
        <source>%1: 放送 %2 件を読み込み、読めない行 %3 件</source>
        <translation>%1: read %2 broadcasts, %3 unreadable lines</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>メモリーに %1 件を追加、%2 件を上書き</source>
        <translation>Added %1 memories, overwrote %2</translation>
    </message>
    <message>
        <source>グループ %1:%2 を作りました</source>
        <translation>Made group %1:%2</translation>
    </message>
</context>
<context>
    <name>TScheduleModel</name>
    <message>
        <source>毎日</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>毎週 %1</source>
        <translation>Weekly %1</translation>
    </message>
    <message>
        <source>%1月%2日のみ</source>
        <translation>Only on %2/%1</translation>
    </message>
    <message>
        <source>毎月第%1%2曜</source>
        <translation>Every %1. %2 of the month</translation>
    </message>
    <message>
        <source>毎月最終%1曜</source>
        <translation>Last %1 of every month</translation>
    </message>
    <message>
        <source>%1: 不定期など (時刻だけで判断)</source>
        <translation>%1: irregular or the like (judged by the time only)</translation>
    </message>
    <message>
        <source>%1: 読めない曜日の書き方 (時刻だけで判断)</source>
        <translation>%1: days that cannot be read (judged by the time only)</translation>
    </message>
    <message>
        <source>メモリーが足りません。読み込みませんでした</source>
        <translation>Not enough memory; the file was not read</translation>
    </message>
    <message>
        <source>言語 %1</source>
        <translation>Language %1</translation>
    </message>
    <message>
        <source>国 %1</source>
        <translation>Country %1</translation>
    </message>
    <message>
        <source>対象地域 %1</source>
        <translation>Target area %1</translation>
    </message>
    <message>
        <source>曜日 %1</source>
        <translation>Days %1</translation>
    </message>
    <message>
        <source>送信所 %1 (%2 からの中継)</source>
        <translation>Transmitter %1 (relay from %2)</translation>
    </message>
    <message>
        <source>送信所 %1</source>
        <translation>Transmitter %1</translation>
    </message>
    <message>
        <source>DRM: この受信機では受信できません</source>
        <translation>DRM: this receiver cannot receive it</translation>
    </message>
    <message>
        <source>モード %1</source>
        <translation>Mode %1</translation>
    </message>
    <message>
        <source>読めない曜日の書き方です。時刻だけで判断しています</source>
        <translation>The days cannot be read; judged by the time only</translation>
    </message>
    <message>
        <source>送信所・備考</source>
        <translation>Transmitter, remarks</translation>
    </message>
    <message>
        <source>時刻(UTC)</source>
        <translation>Time (UTC)</translation>
    </message>
    <message>
        <source>曜日</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>放送局</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>対象地域</source>
        <translation>Target area</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>水</source>
        <translation>We</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>・</source>
        <translation>·</translation>
    </message>
</context>
<context>
    <name>TServers</name>
    <message>
        <source>サーバーのモジュールが見つかりません: %1</source>
        <translation>The servers' module was not found: %1</translation>
    </message>
    <message>
        <source>サーバーのモジュールを読み込めません: %1</source>
        <translation>The servers' module cannot be loaded: %1</translation>
    </message>
</context>
<context>
    <name>TSetSerialFrame</name>
    <message>
        <source>ＣＯＭポート</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>ビット/秒</source>
        <translation>Bits per second</translation>
    </message>
    <message>
        <source>データ ビット</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>パリティ</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>ストップビット</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>フロー制御</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>設定内容が保存されます</source>
        <translation>The settings are saved</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定内容をキャンセルします</source>
        <translation>Drops the changed settings</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>シリアルポート</source>
        <translation>Serial port</translation>
    </message>
</context>
<context>
    <name>TSingleCopy</name>
    <message>
        <source>同じ設定フォルダ（%1）を使うQTX57 CONTROLLERがすでに動いています。</source>
        <translation>A QTX57 CONTROLLER using the same settings folder (%1) is running already.</translation>
    </message>
</context>
<context>
    <name>TUndoTip</name>
    <message>
        <source>元に戻す (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>動いているコピーを前面に出しました</source>
        <translation>Brought the running copy to the front</translation>
    </message>
</context>
<context>
    <name>panelrefusal</name>
    <message>
        <source>%1 kHz は受信できません（受信範囲は %2 kHz から %3 kHz です）</source>
        <translation>%1 kHz cannot be received (the range is %2 kHz to %3 kHz)</translation>
    </message>
    <message>
        <source>受信機に接続されていないため、周波数を送れません</source>
        <translation>Not connected to the receiver: the frequency cannot be sent</translation>
    </message>
    <message>
        <source>この同調は受信機に送れません</source>
        <translation>This tuning cannot be sent to the receiver</translation>
    </message>
    <message>
        <source>回線が送信を受け付けないため、周波数を送れませんでした</source>
        <translation>The line takes nothing to send: the frequency was not sent</translation>
    </message>
    <message>
        <source>「%1」はShift-JISで表せないため入力できません</source>
        <translation>&quot;%1&quot; cannot be written in Shift-JIS and cannot be typed</translation>
    </message>
    <message>
        <source>ラベルに「=」や改行は使えません</source>
        <translation>A label cannot contain &quot;=&quot; or a line break</translation>
    </message>
    <message>
        <source>今の設定は記憶できません（モードか帯域幅が未選択、または周波数が範囲外です）</source>
        <translation>This setting cannot be stored (no mode or bandwidth chosen, or the frequency is out of range)</translation>
    </message>
    <message>
        <source>スキャン範囲が選ばれていません</source>
        <translation>No scan range is chosen</translation>
    </message>
    <message>
        <source>スキャン範囲の終了周波数が開始周波数より低いため、スキャンできません</source>
        <translation>The scan range&apos;s stop frequency is below its start frequency: it cannot be scanned</translation>
    </message>
    <message>
        <source>メモリースキャンのグループが選ばれていません</source>
        <translation>No memory-scan group is chosen</translation>
    </message>
    <message>
        <source>このグループにはチェックされたメモリーがありません</source>
        <translation>This group has no checked memory</translation>
    </message>
</context>
<context>
    <name>panelstatus</name>
    <message>
        <source>QTX-57Aへ接続準備ができません</source>
        <translation>The QTX-57A cannot be made ready</translation>
    </message>
    <message>
        <source>QTX-57Aへ接続準備ができました</source>
        <translation>Ready to connect to the QTX-57A</translation>
    </message>
    <message>
        <source>QTX-57Aへ接続に問題があります</source>
        <translation>There is a problem with the connection to the QTX-57A</translation>
    </message>
    <message>
        <source>QTX-57Aへの接続を解除しました</source>
        <translation>Disconnected from the QTX-57A</translation>
    </message>
    <message>
        <source>QTX-57Aへ接続しました</source>
        <translation>Connected to the QTX-57A</translation>
    </message>
    <message>
        <source>QTX-57Aの再接続を待っています</source>
        <translation>Waiting to reconnect to the QTX-57A</translation>
    </message>
    <message>
        <source>QTX-57Aが応答しません</source>
        <translation>The QTX-57A does not answer</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎてQTX-57Aを開けません。再接続を待っています</source>
        <translation>Too many files are open to open the QTX-57A; waiting to reconnect</translation>
    </message>
</context>
</TS>
