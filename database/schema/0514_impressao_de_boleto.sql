-- The branch's on-duty telephones, printed on its slips.
ALTER TABLE tbgFilial ADD COLUMN cdTelefonesFilialPlantao VARCHAR(100);
