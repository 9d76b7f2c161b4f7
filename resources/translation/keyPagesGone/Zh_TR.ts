<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DChangProfilePage</name>
    <message>
        <source>This profile no longer exists</source>
        <translation>此設定檔已不存在</translation>
    </message>
</context>
<context>
    <name>DMacroCmdPage</name>
    <message>
        <source>This macro no longer exists</source>
        <translation>此巨集已不存在</translation>
    </message>
</context>
</TS>
