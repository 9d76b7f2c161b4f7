<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DDevicePage</name>
    <message>
        <source>The keyboard's files could not be loaded</source>
        <translation>無法載入鍵盤的檔案</translation>
    </message>
    <message>
        <source>The keyboard's files could not be loaded: %1</source>
        <translation>無法載入鍵盤的檔案：%1</translation>
    </message>
    <message>
        <source>The sound output cannot be captured</source>
        <translation>無法擷取聲音輸出</translation>
    </message>
    <message>
        <source>Set light effect failed</source>
        <translation>燈光效果設定失敗</translation>
    </message>
    <message>
        <source>Add profile failed</source>
        <translation>新增設定檔失敗</translation>
    </message>
    <message>
        <source>Delete profile failed</source>
        <translation>刪除設定檔失敗</translation>
    </message>
    <message>
        <source>Modify profile info failed</source>
        <translation>修改設定檔資訊失敗</translation>
    </message>
    <message>
        <source>Reset the current profile failed</source>
        <translation>重設目前設定檔失敗</translation>
    </message>
    <message>
        <source>Open light failed</source>
        <translation>打開燈光失敗</translation>
    </message>
    <message>
        <source>Close light failed</source>
        <translation>關閉燈光失敗</translation>
    </message>
    <message>
        <source>Modify custom light name failed</source>
        <translation>修改自訂燈光名稱失敗</translation>
    </message>
</context>
</TS>
