select data_emissao_relatorio
  from vorda_pec.parametros
  where codigo_empresa = :codigo_empresa
