;;; afteracaddoc.lsp: 启动加载程序在每个图形打开时装入本文件。
(setq APP_DATA (if (= ProfType 5) "AppData/PIB/" "AppData/VOK/"))
(princ "\nCorvane V4.5 已就绪。")
(princ)
