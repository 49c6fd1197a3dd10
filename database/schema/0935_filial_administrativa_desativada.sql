-- An administrative branch may be switched off: the audit's filter lists only those in use.
ALTER TABLE tbgFilialAdministrativa ADD COLUMN flDesativada SMALLINT NOT NULL DEFAULT 0;
