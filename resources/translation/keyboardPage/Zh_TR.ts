<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>keyboardPage</name>
    <message>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>한자</source>
        <translation>漢字</translation>
    </message>
    <message>
        <source>한영</source>
        <translation>韓/英</translation>
    </message>
</context>
</TS>
