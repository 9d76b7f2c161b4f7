<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>File error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be read. Macros cannot be shown or saved until the file is repaired or removed; the file has been left as it is.</source>
        <translation>无法读取宏文件“%1”。在修复或删除该文件之前，无法显示或保存宏；该文件保持原样，未作改动。</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be created (is the disk full?). Macros cannot be saved.</source>
        <translation>无法创建宏文件“%1”（磁盘是否已满？）。无法保存宏。</translation>
    </message>
    <message>
        <source>The profile file &quot;%1&quot; cannot be read. The keyboard&apos;s profiles are not loaded until the file is repaired or removed; the file has been left as it is.</source>
        <translation>无法读取键盘配置文件“%1”。在修复或删除该文件之前，不会加载该键盘的配置文件；该文件保持原样，未作改动。</translation>
    </message>
</context>
</TS>
