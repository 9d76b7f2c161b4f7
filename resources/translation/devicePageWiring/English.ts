<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DDevicePage</name>
    <message>
        <source>Open light successful</source>
        <translation>Open light successful</translation>
    </message>
    <message>
        <source>Close light successful</source>
        <translation>Close light successful</translation>
    </message>
    <message>
        <source>Add profile successful</source>
        <translation>Add profile successful</translation>
    </message>
    <message>
        <source>Need keep at least one profile</source>
        <translation>Need keep at least one profile</translation>
    </message>
    <message>
        <source>Delete profile successful</source>
        <translation>Delete profile successful</translation>
    </message>
    <message>
        <source>Export profile successful</source>
        <translation>Export profile successful</translation>
    </message>
    <message>
        <source>Export profile failed</source>
        <translation>Export profile failed</translation>
    </message>
    <message>
        <source>Please select save directory first</source>
        <translation>Please select save directory first</translation>
    </message>
    <message>
        <source>Please select import file first</source>
        <translation>Please select import file first</translation>
    </message>
    <message>
        <source>Import profile successful</source>
        <translation>Import profile successful</translation>
    </message>
    <message>
        <source>No profile was imported</source>
        <translation>No profile was imported</translation>
    </message>
    <message>
        <source>Profile name can't empty</source>
        <translation>Profile name can't empty</translation>
    </message>
    <message>
        <source>Modify profile info successful</source>
        <translation>Modify profile info successful</translation>
    </message>
    <message>
        <source>Reset the current profile successful</source>
        <translation>Reset the current profile successful</translation>
    </message>
    <message>
        <source>Custom light name can't be empty</source>
        <translation>Custom light name can't be empty</translation>
    </message>
    <message>
        <source>Modify custom light name successful</source>
        <translation>Modify custom light name successful</translation>
    </message>
</context>
</TS>
