SELECT /*PRG# 8425*/
       sequencia_armazenagem,
       camara,
       classificacao_rastreabilidade,
       STATUS,
       sum(classificados) classificados,
       sum(desclassificados) desclassificados,
       sum(classificados) + sum(desclassificados) total_camara
FROM (
      SELECT C.NUMERO_CAMARA ||' - '||C.descricao camara,
             C.sequencia_armazenagem,
             DA.classificacao_rastreabilidade,
             1 classificados,
             0 desclassificados ,
             SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS
        FROM vorda_pec.dia D,
             vorda_pec.tipificacao_gado T,
             vorda_pec.lote_abate L,
             vorda_pec.destino_abate DA,
             vorda_pec.ordem_compra_gado OC,
             vorda_mat.camara C,
             vorda_mat.endereco_almoxarifado E,
             vorda_pcp.linha_producao LP,
             vorda_pec.registro_abate R
       WHERE R.id_tipificacao           = T.id_tipificacao_gado
         AND R.id_lote_abate            = L.id_lote_abate
         AND R.codigo_empresa           = LP.codigo_empresa
         AND D.id_dia(+)                = R.id_dia
         AND C.id_camara                = E.Id_Camara
         AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1
                                  UNION ALL
                                 SELECT C2.CODIGO_CAMARA FROM VORDA_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1))
         AND C.ATIVO = 1
         AND C.TIPO_CAMARA = 'C'
         AND R.id_endereco_almoxarifado = E.id_endereco_almoxarifado
         AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
         AND OC.id_linha_producao       = LP.id_linha_producao
         AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
         AND L.id_destino_abate         = DA.id_destino_abate
         AND R.resultado_classificacao  = 'EX'
         AND LP.id_linha_producao       = :id_linha_producao
         AND R.data_abate               = :data_abate
         and (((:filtrarProcedencia = 1) and 
               (da.sigla in (select caracter from vorda.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))
 
 
union all

     SELECT C.NUMERO_CAMARA ||' - '||C.descricao  camara,
            C.sequencia_armazenagem,
            DA.classificacao_rastreabilidade,
            0 classificados,
            1 desclassificados ,
            SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS
       FROM vorda_pcp.linha_producao LP,
            vorda_pec.registro_abate R,
            vorda_pec.tipificacao_gado T,
            vorda_pec.lote_abate L,
            vorda_pec.destino_abate DA,
            vorda_pec.ordem_compra_gado OC,
            vorda_mat.camara C,
            vorda_mat.endereco_almoxarifado E
      WHERE R.id_tipificacao           = T.id_tipificacao_gado
        AND R.id_lote_abate            = L.id_lote_abate
        AND R.codigo_empresa           = LP.codigo_empresa
        AND C.id_camara                = E.id_camara
        AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1
                                 UNION ALL
                                SELECT C2.CODIGO_CAMARA FROM VORDA_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM VORDA.CLAUSULA_IN C WHERE C.CHAVE = 1))
        AND C.ATIVO = 1
        AND C.TIPO_CAMARA = 'C'
        AND R.id_endereco_almoxarifado = E.id_endereco_almoxarifado
        AND L.id_ordem_compra_gado     = OC.id_ordem_compra_gado
        AND OC.id_linha_producao       = LP.id_linha_producao
        AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
        AND L.id_destino_abate         = DA.id_destino_abate
        AND R.resultado_classificacao  IN ('NR','NE')
        AND LP.id_linha_producao       = :id_linha_producao
        AND R.data_abate               = :data_abate
        and (((:filtrarProcedencia = 1) and 
               (da.sigla in (select caracter from vorda.clausula_in where chave = 3))) or
              (:filtrarProcedencia = 0))

) 
GROUP BY sequencia_armazenagem, camara,classificacao_rastreabilidade, status
ORDER BY sequencia_armazenagem, camara,classificacao_rastreabilidade
