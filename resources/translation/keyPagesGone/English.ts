<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DChangProfilePage</name>
    <message>
        <source>This profile no longer exists</source>
        <translation>This profile no longer exists</translation>
    </message>
</context>
<context>
    <name>DMacroCmdPage</name>
    <message>
        <source>This macro no longer exists</source>
        <translation>This macro no longer exists</translation>
    </message>
</context>
</TS>
