<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FileProblemNotice</name>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written, so the change was not saved.</source>
        <translation>The keyboard&apos;s file &quot;%1&quot; cannot be written, so the change was not saved.</translation>
    </message>
    <message>
        <source>The keyboard&apos;s file &quot;%1&quot; cannot be written: it or its folder belongs to the user &quot;%2&quot; (uid %3), so the change was not saved.</source>
        <translation>The keyboard&apos;s file &quot;%1&quot; cannot be written: it or its folder belongs to the user &quot;%2&quot; (uid %3), so the change was not saved.</translation>
    </message>
</context>
</TS>
