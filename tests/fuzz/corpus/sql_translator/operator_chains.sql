SELECT 'a' || 'b' + 1 || DATA_ABATE - 2 * 3 / 4, - - 5 * - 6 || '' FROM DUAL
