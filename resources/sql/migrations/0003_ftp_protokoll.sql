-- The upload may go by FTP (TLS when the server offers it), FTPS (TLS required) or SFTP.
ALTER TABLE shop ADD COLUMN ftp_protokoll TEXT DEFAULT 'ftp';
