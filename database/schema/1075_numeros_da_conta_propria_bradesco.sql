-- The slips of the cemetery's own Bradesco account (braBoletoQuorvanel) take their numbers from the
-- counter of the Bradesco table (braBoleto), where the sale-installment agreement writes the slips it
-- draws on that same account: one counter, so that the account never gives one nosso número twice.
-- The shared counter goes on after the highest number either counter handed out.
INSERT INTO sysNumeracaoBoleto (nmTabela, nnUltimoNossoNumero)
SELECT 'braBoleto', 0
WHERE EXISTS (SELECT 1 FROM sysNumeracaoBoleto WHERE nmTabela = 'braBoletoQuorvanel')
  AND NOT EXISTS (SELECT 1 FROM sysNumeracaoBoleto WHERE nmTabela = 'braBoleto');
UPDATE sysNumeracaoBoleto
SET nnUltimoNossoNumero = (SELECT MAX(N.nnUltimoNossoNumero) FROM sysNumeracaoBoleto N
                           WHERE N.nmTabela IN ('braBoleto', 'braBoletoQuorvanel'))
WHERE nmTabela = 'braBoleto';
