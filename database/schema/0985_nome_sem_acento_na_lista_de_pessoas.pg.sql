-- vwPessoa carries the stored folded registered name (nmPessoaSemAcento), so a person list searches
-- the name on the row it reads (platform/db/NameSearch.h, NameColumn::onRow) instead of reading
-- tbgPessoa a second time by key. The other columns are those of 0220_pessoas.sql, unchanged.
CREATE OR REPLACE VIEW vwPessoa AS
SELECT P.idPessoa,
       COALESCE(PF.dsNomeSocial, P.nmPessoa) AS nmPessoa,
       P.nmPessoa AS nmPessoaOriginal,
       P.nmPessoaOrdem,
       PF.dsNomeSocial, PF.dsApelido, PF.idGenero,
       P.cdTelefones, P.cdFoneSMS, P.dsEmail,
       PF.dtNascimento, PF.dtFalecimento, PF.cdCPF, PF.cdRG, PF.flMasculino,
       P.flPessoaFisica,
       PF.idEstadoCivil, PF.idProfissao, PF.idTipoAposentadoria, PF.idCidadeNascimento, PF.idReligiao,
       PJ.nmRazaoSocial, PJ.cdCNPJ, PJ.dsEmailResponsavel,
       P.nmPessoaSemAcento
  FROM tbgPessoa P
  LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa
  LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa;
