SELECT /*PRG# 8425*/
       T.*
       ,count(1) over() TOTAL_CAMARA
  FROM (
      /*RASTREADOS*/
      SELECT 'Carcaças Conforme' tipo
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.CLASSIFICACAO_RASTREABILIDADE CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA 

        FROM  VORDA_PCP.LINHA_PRODUCAO LP
             ,VORDA_PEC.DIA D
             ,VORDA_PEC.REGISTRO_ABATE R
             ,VORDA_PEC.TIPIFICACAO_GADO T
             ,VORDA_PEC.LOTE_ABATE L
             ,VORDA_PEC.ORDEM_COMPRA_GADO OC
             ,VORDA_MAT.ENDERECO_ALMOXARIFADO E
             ,VORDA_PEC.DESTINO_ABATE DA
             ,VORDA_PEC.MOTIVO_DESCLASSIFICACAO M
       WHERE R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
         AND DA.ID_DESTINO_ABATE        = L.ID_DESTINO_ABATE
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND r.resultado_classificacao  = 'EX'
         AND E.ID_CAMARA                = :ID_CAMARA
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and 
               (da.sigla in (select caracter from vorda.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))

union all

      SELECT 'Carcaças não Conforme' tipo
             ,R.SEQUENCIA_ABATE
             ,L.SEQUENCIA SEQ_LOTE
             ,NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA
             ,D.DESCLASSIFICADO
             ,DA.CLASSIFICACAO_RASTREABILIDADE CLASSIFICACAO
             ,SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS
             ,DECODE(R.RESULTADO_CLASSIFICACAO, 'NR', 'NR', M.DESCRICAO) MOTIVO
             ,TRIM(USER) USUARIO
             ,DA.ID_DESTINO_ABATE
             ,T.GRAXARIA
        FROM  VORDA_PCP.LINHA_PRODUCAO LP
             ,VORDA_PEC.DIA D
             ,VORDA_PEC.REGISTRO_ABATE R
             ,VORDA_PEC.TIPIFICACAO_GADO T
             ,VORDA_PEC.LOTE_ABATE L
             ,VORDA_PEC.ORDEM_COMPRA_GADO OC
             ,VORDA_MAT.ENDERECO_ALMOXARIFADO E
             ,VORDA_PEC.DESTINO_ABATE DA
             ,VORDA_PEC.MOTIVO_DESCLASSIFICACAO M
       WHERE R.ID_TIPIFICACAO           = T.ID_TIPIFICACAO_GADO
         AND R.ID_LOTE_ABATE            = L.ID_LOTE_ABATE
         AND R.CODIGO_EMPRESA           = LP.CODIGO_EMPRESA
         AND D.ID_DIA(+)                = R.ID_DIA
         AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
         AND L.ID_ORDEM_COMPRA_GADO     = OC.ID_ORDEM_COMPRA_GADO
         AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
         AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
         AND DA.ID_DESTINO_ABATE        = L.ID_DESTINO_ABATE
         AND r.resultado_classificacao  <> 'EX'
         AND R.MOTIVO_DESCLASSIFICACAO  = M.SIGLA(+)
         AND E.ID_CAMARA                = :ID_CAMARA
         AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
         AND R.DATA_ABATE               = :DATA_ABATE
         and (((:filtrarProcedencia = 1) and 
               (da.sigla in (select caracter from vorda.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))

)T 
ORDER BY T.SEQ_LOTE, T.SEQUENCIA_ABATE
