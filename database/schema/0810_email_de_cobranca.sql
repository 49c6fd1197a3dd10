-- The company's own mailbox for the payment e-mails (port, server, address and password); a value
-- left empty takes the payments mailbox of the settings.
ALTER TABLE tbgEmpresa ADD COLUMN dsPorta INTEGER;
ALTER TABLE tbgEmpresa ADD COLUMN dsHost VARCHAR(100);
ALTER TABLE tbgEmpresa ADD COLUMN dsEmail VARCHAR(100);
ALTER TABLE tbgEmpresa ADD COLUMN dsSenha VARCHAR(100);
