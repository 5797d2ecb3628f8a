;;; afteracaddoc.lsp: 启动加载程序在每个图形打开时装入本文件。
;;; ProfType 只在启动时打开的图形中有值; 其后的图形从配置中读出产品类别。
(if ProfType
  (setcfg "AppData/CVSuite/ProfType" (itoa ProfType))
  (setq ProfType (atoi (if (setq k (getcfg "AppData/CVSuite/ProfType")) k "1"))))
(setq APP_DATA (if (= ProfType 5) "AppData/PIB/" "AppData/VOK/"))
(princ "\nCorvane V4.5 已就绪。")
(princ)
