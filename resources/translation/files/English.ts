<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>File error</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be read. Macros cannot be shown or saved until the file is repaired or removed; the file has been left as it is.</source>
        <translation>The macro file &quot;%1&quot; cannot be read. Macros cannot be shown or saved until the file is repaired or removed; the file has been left as it is.</translation>
    </message>
    <message>
        <source>The macro file &quot;%1&quot; cannot be created (is the disk full?). Macros cannot be saved.</source>
        <translation>The macro file &quot;%1&quot; cannot be created (is the disk full?). Macros cannot be saved.</translation>
    </message>
    <message>
        <source>The profile file &quot;%1&quot; cannot be read. The keyboard&apos;s profiles are not loaded until the file is repaired or removed; the file has been left as it is.</source>
        <translation>The profile file &quot;%1&quot; cannot be read. The keyboard&apos;s profiles are not loaded until the file is repaired or removed; the file has been left as it is.</translation>
    </message>
</context>
</TS>
