-- The attorney that older events kept on their own row, before attorneys were linked to events
-- (qrvProcuradorEvento). The attendance sheet prints it ahead of the linked ones.
ALTER TABLE qrvEvento ADD COLUMN nmProcurador VARCHAR(150);
ALTER TABLE qrvEvento ADD COLUMN cdRgCpfProcurador VARCHAR(50);
ALTER TABLE qrvEvento ADD COLUMN cdFoneProcurador VARCHAR(50);
ALTER TABLE qrvEvento ADD COLUMN nmLogradouroProcurador VARCHAR(150);
ALTER TABLE qrvEvento ADD COLUMN nnLogradouroProcurador VARCHAR(5);
ALTER TABLE qrvEvento ADD COLUMN nmCidadeProcurador VARCHAR(50);
