<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>keyboardPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>한자</source>
        <translation>Hanja</translation>
    </message>
    <message>
        <source>한영</source>
        <translation>Han/Eng</translation>
    </message>
</context>
</TS>
