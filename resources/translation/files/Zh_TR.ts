<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>File error</source>
        <translation>檔案錯誤</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be read. Macros cannot be shown or saved until the file is repaired or removed; the file has been left as it is.</source>
        <translation>無法讀取巨集檔案「%1」。在修復或刪除該檔案之前，無法顯示或儲存巨集；該檔案保持原樣，未作變更。</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be created (is the disk full?). Macros cannot be saved.</source>
        <translation>無法建立巨集檔案「%1」（磁碟是否已滿？）。無法儲存巨集。</translation>
    </message>
    <message>
        <source>The profile file &quot;%1&quot; cannot be read. The keyboard&apos;s profiles are not loaded until the file is repaired or removed; the file has been left as it is.</source>
        <translation>無法讀取鍵盤設定檔「%1」。在修復或刪除該檔案之前，不會載入該鍵盤的設定檔；該檔案保持原樣，未作變更。</translation>
    </message>
</context>
</TS>
