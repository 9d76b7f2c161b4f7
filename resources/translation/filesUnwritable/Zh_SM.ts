<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written, so the change was not saved.</source>
        <translation>无法写入键盘文件“%1”，因此更改未保存。</translation>
    </message>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written: it or its folder belongs to the user &quot;%2&quot; (uid %3), so the change was not saved.</source>
        <translation>无法写入键盘文件“%1”：该文件或其所在文件夹属于用户“%2”（uid %3），因此更改未保存。</translation>
    </message>
</context>
</TS>
