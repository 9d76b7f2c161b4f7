#pragma once

// The style sheets name "Microsoft YaHei"/"微软雅黑" and Arial, which are not
// free; map them to the free faces installed with the program's packages.
void installFontSubstitutes();
