<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DDevicePage</name>
    <message>
        <source>Open light successful</source>
        <translation>打开灯光成功</translation>
    </message>
    <message>
        <source>Close light successful</source>
        <translation>关闭灯光成功</translation>
    </message>
    <message>
        <source>Add profile successful</source>
        <translation>添加配置文件成功</translation>
    </message>
    <message>
        <source>Need keep at least one profile</source>
        <translation>至少需要保留一个配置文件</translation>
    </message>
    <message>
        <source>Delete profile successful</source>
        <translation>删除配置文件成功</translation>
    </message>
    <message>
        <source>Export profile successful</source>
        <translation>导出配置文件成功</translation>
    </message>
    <message>
        <source>Export profile failed</source>
        <translation>导出配置文件失败</translation>
    </message>
    <message>
        <source>Please select save directory first</source>
        <translation>请先选择保存目录</translation>
    </message>
    <message>
        <source>Please select import file first</source>
        <translation>请先选择导入文件</translation>
    </message>
    <message>
        <source>Import profile successful</source>
        <translation>导入配置文件成功</translation>
    </message>
    <message>
        <source>No profile was imported</source>
        <translation>没有导入任何配置文件</translation>
    </message>
    <message>
        <source>Profile name can't empty</source>
        <translation>配置文件名称不能为空</translation>
    </message>
    <message>
        <source>Modify profile info successful</source>
        <translation>修改配置文件信息成功</translation>
    </message>
    <message>
        <source>Reset the current profile successful</source>
        <translation>重置当前配置文件成功</translation>
    </message>
    <message>
        <source>Custom light name can't be empty</source>
        <translation>自定义灯光名称不能为空</translation>
    </message>
    <message>
        <source>Modify custom light name successful</source>
        <translation>修改自定义灯光名称成功</translation>
    </message>
</context>
</TS>
