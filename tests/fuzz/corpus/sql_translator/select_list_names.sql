SELECT t.* * 2, A "Alias", t."x" y, VORDA."y", DATA_ABATE + 1, DATA_ABATE || 'x' - 1 FROM VORDA_PEC.T t ORDER BY 1 DESC, 2
