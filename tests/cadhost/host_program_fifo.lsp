(princ "\ndrawing: ")
(prin1 (list (getvar "DWGNAME") (host-drawing-count)))
