<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>keyboardPage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>한자</source>
        <translation>汉字</translation>
    </message>
    <message>
        <source>한영</source>
        <translation>韩/英</translation>
    </message>
</context>
</TS>
