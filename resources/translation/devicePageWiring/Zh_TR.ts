<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>DDevicePage</name>
    <message>
        <source>Open light successful</source>
        <translation>打開燈光成功</translation>
    </message>
    <message>
        <source>Close light successful</source>
        <translation>關閉燈光成功</translation>
    </message>
    <message>
        <source>Add profile successful</source>
        <translation>新增設定檔成功</translation>
    </message>
    <message>
        <source>Need keep at least one profile</source>
        <translation>至少需要保留一個設定檔</translation>
    </message>
    <message>
        <source>Delete profile successful</source>
        <translation>刪除設定檔成功</translation>
    </message>
    <message>
        <source>Export profile successful</source>
        <translation>匯出設定檔成功</translation>
    </message>
    <message>
        <source>Export profile failed</source>
        <translation>匯出設定檔失敗</translation>
    </message>
    <message>
        <source>Please select save directory first</source>
        <translation>請先選擇儲存目錄</translation>
    </message>
    <message>
        <source>Please select import file first</source>
        <translation>請先選擇匯入檔案</translation>
    </message>
    <message>
        <source>Import profile successful</source>
        <translation>匯入設定檔成功</translation>
    </message>
    <message>
        <source>No profile was imported</source>
        <translation>沒有匯入任何設定檔</translation>
    </message>
    <message>
        <source>Profile name can't empty</source>
        <translation>設定檔名稱不能為空</translation>
    </message>
    <message>
        <source>Modify profile info successful</source>
        <translation>修改設定檔資訊成功</translation>
    </message>
    <message>
        <source>Reset the current profile successful</source>
        <translation>重設目前設定檔成功</translation>
    </message>
    <message>
        <source>Custom light name can't be empty</source>
        <translation>自訂燈光名稱不能為空</translation>
    </message>
    <message>
        <source>Modify custom light name successful</source>
        <translation>修改自訂燈光名稱成功</translation>
    </message>
</context>
</TS>
