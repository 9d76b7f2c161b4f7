<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DDevicePage</name>
    <message>
        <source>The keyboard's files could not be loaded</source>
        <translation>无法加载键盘的文件</translation>
    </message>
    <message>
        <source>The keyboard's files could not be loaded: %1</source>
        <translation>无法加载键盘的文件：%1</translation>
    </message>
    <message>
        <source>The sound output cannot be captured</source>
        <translation>无法捕获声音输出</translation>
    </message>
    <message>
        <source>Set light effect failed</source>
        <translation>灯光效果设置失败</translation>
    </message>
    <message>
        <source>Add profile failed</source>
        <translation>添加配置文件失败</translation>
    </message>
    <message>
        <source>Delete profile failed</source>
        <translation>删除配置文件失败</translation>
    </message>
    <message>
        <source>Modify profile info failed</source>
        <translation>修改配置文件信息失败</translation>
    </message>
    <message>
        <source>Reset the current profile failed</source>
        <translation>重置当前配置文件失败</translation>
    </message>
    <message>
        <source>Open light failed</source>
        <translation>打开灯光失败</translation>
    </message>
    <message>
        <source>Close light failed</source>
        <translation>关闭灯光失败</translation>
    </message>
    <message>
        <source>Modify custom light name failed</source>
        <translation>修改自定义灯光名称失败</translation>
    </message>
</context>
</TS>
