<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written, so the change was not saved.</source>
        <translation>無法寫入鍵盤檔案「%1」，因此變更未儲存。</translation>
    </message>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written: it or its folder belongs to the user &quot;%2&quot; (uid %3), so the change was not saved.</source>
        <translation>無法寫入鍵盤檔案「%1」：該檔案或其所在資料夾屬於使用者「%2」（uid %3），因此變更未儲存。</translation>
    </message>
</context>
</TS>
