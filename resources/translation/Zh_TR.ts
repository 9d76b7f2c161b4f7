<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DAppllication</name>
    <message>
        <source>Exe Crash</source>
        <translation>程式當機</translation>
    </message>
    <message>
        <source>I'm very sorroy for this crash !</source>
        <translation>非常抱歉，程式當機了！</translation>
    </message>
</context>
<context>
    <name>DLoginWidget</name>
    <message>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登入</translation>
    </message>
</context>
<context>
    <name>DLinkagePage</name>
    <message>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Linkage</source>
        <translation>連動</translation>
    </message>
</context>
</TS>
