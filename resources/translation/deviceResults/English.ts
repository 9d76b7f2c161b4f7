<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DDevicePage</name>
    <message>
        <source>The keyboard's files could not be loaded</source>
        <translation>The keyboard's files could not be loaded</translation>
    </message>
    <message>
        <source>The keyboard's files could not be loaded: %1</source>
        <translation>The keyboard's files could not be loaded: %1</translation>
    </message>
    <message>
        <source>The sound output cannot be captured</source>
        <translation>The sound output cannot be captured</translation>
    </message>
    <message>
        <source>Set light effect failed</source>
        <translation>Set light effect failed</translation>
    </message>
    <message>
        <source>Add profile failed</source>
        <translation>Add profile failed</translation>
    </message>
    <message>
        <source>Delete profile failed</source>
        <translation>Delete profile failed</translation>
    </message>
    <message>
        <source>Modify profile info failed</source>
        <translation>Modify profile info failed</translation>
    </message>
    <message>
        <source>Reset the current profile failed</source>
        <translation>Reset the current profile failed</translation>
    </message>
    <message>
        <source>Open light failed</source>
        <translation>Open light failed</translation>
    </message>
    <message>
        <source>Close light failed</source>
        <translation>Close light failed</translation>
    </message>
    <message>
        <source>Modify custom light name failed</source>
        <translation>Modify custom light name failed</translation>
    </message>
</context>
</TS>
