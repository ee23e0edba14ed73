SELECT DECODE(A, 1, 'x' || 'y', NULL, - - B, C IS NULL), NVL(, 1) FROM T
