# Local doubles of the outside services for the test runs, on loopback only:
#   - object storage: s3rver (npm, installed by scripts/install-deps.sh) over HTTPS;
#   - FTP: pyftpdlib (Debian) with explicit TLS required;
#   - the Santander PIX registration service (servico_pix_santander.py) over HTTPS;
#   - SMTP (servidor_smtp.py, python3-aiosmtpd) with STARTTLS required, and a port without it;
#   - the card gateway (servico_recorrencia_cartao.py) and eNotas (servico_enotas.py) over HTTPS;
#   - the REST banks' interfaces, BV and Itau (servico_bancos_rest.py), over HTTPS.
# All use a throw-away certificate authority made here; the clients trust it through their CA
# setting (QRV_TESTE_CA), never by turning verification off.
# Source this file and call inicia_dubles: it exports the QRV_TESTE_* variables the network tests
# read. The doubles stop by themselves when the calling shell ends.

_porta_livre() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

_espera_porta() {  # port, name, log
  for _ in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  echo "O dublê $2 não abriu a porta $1:" >&2
  cat "$3" >&2
  return 1
}

inicia_dubles() {
  local raiz pasta
  raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  pasta=$(mktemp -d /tmp/qrv-dubles.XXXXXX)

  # Throw-away CA and a server certificate for 127.0.0.1 / localhost signed by it.
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quorvanel CA de teste" \
    -keyout "$pasta/ca.key" -out "$pasta/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$pasta/servidor.key" -out "$pasta/servidor.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    >"$pasta/ext.cnf"
  openssl x509 -req -in "$pasta/servidor.csr" -CA "$pasta/ca.pem" -CAkey "$pasta/ca.key" -CAcreateserial \
    -days 2 -extfile "$pasta/ext.cnf" -out "$pasta/servidor.pem" 2>/dev/null

  local porta_s3 porta_ftp porta_pix
  porta_s3=$(_porta_livre)
  porta_ftp=$(_porta_livre)
  porta_pix=$(_porta_livre)
  mkdir -p "$pasta/s3" "$pasta/ftp"

  # s3rver makes its listing continuation tokens with DES, which OpenSSL 3 keeps in its legacy provider.
  node --openssl-legacy-provider "$raiz/s3rver/node_modules/s3rver/bin/s3rver.js" -d "$pasta/s3" -a 127.0.0.1 -p "$porta_s3" \
    --key "$pasta/servidor.key" --cert "$pasta/servidor.pem" --no-vhost-buckets >"$pasta/s3.log" 2>&1 &
  local pid_s3=$!

  export QRV_TESTE_FTP_SENHA
  QRV_TESTE_FTP_SENHA=$(openssl rand -hex 16)
  /usr/bin/python3 "$raiz/servidor_ftp.py" --porta "$porta_ftp" --pasta "$pasta/ftp" \
    --certificado "$pasta/servidor.pem" --chave "$pasta/servidor.key" --usuario quorvanel \
    --recusar '*recusado*' >"$pasta/ftp.log" 2>&1 &
  local pid_ftp=$!

  /usr/bin/python3 "$raiz/servico_pix_santander.py" --porta "$porta_pix" \
    --certificado "$pasta/servidor.pem" --chave "$pasta/servidor.key" >"$pasta/pix.log" 2>&1 &
  local pid_pix=$!

  # Stop them when the calling shell ends, whatever traps it sets later. tail waits for it without
  # starting a process a second, as a loop of sleeps would (a fork costs dearly on a small machine).
  local pai=$$
  ( trap '' HUP INT
    tail --pid="$pai" -f /dev/null
    kill "$pid_s3" "$pid_ftp" "$pid_pix" 2>/dev/null
    rm -rf "$pasta" ) >/dev/null 2>&1 &

  _espera_porta "$porta_s3" s3rver "$pasta/s3.log" || return 1
  _espera_porta "$porta_ftp" FTP "$pasta/ftp.log" || return 1
  _espera_porta "$porta_pix" "do registro do PIX" "$pasta/pix.log" || return 1

  export QRV_TESTE_CA="$pasta/ca.pem"
  export QRV_TESTE_CERTIFICADO="$pasta/servidor.pem"
  export QRV_TESTE_CHAVE="$pasta/servidor.key"
  export QRV_TESTE_S3_ENDERECO="https://127.0.0.1:$porta_s3"
  export QRV_TESTE_S3_CHAVE=S3RVER       # the account s3rver knows
  export QRV_TESTE_S3_SEGREDO=S3RVER
  export QRV_TESTE_FTP_SERVIDOR="127.0.0.1:$porta_ftp"
  export QRV_TESTE_FTP_USUARIO=quorvanel
  export QRV_TESTE_FTP_PASTA="$pasta/ftp"
  export QRV_TESTE_FTP_RECUSA='recusado'
  export QRV_TESTE_PIX_SANTANDER="https://127.0.0.1:$porta_pix"
  export QRV_TESTE_DUBLES=1

  # SMTP (python3-aiosmtpd): STARTTLS with AUTH after TLS and a per-run password, and a second port
  # offering no STARTTLS; each message saved as JSON for the test to read.
  local porta_smtp porta_smtp_aberta
  porta_smtp=$(_porta_livre)
  porta_smtp_aberta=$(_porta_livre)
  mkdir -p "$pasta/smtp" "$pasta/smtp-sem-tls"
  export QRV_TESTE_SMTP_SENHA
  QRV_TESTE_SMTP_SENHA=$(openssl rand -hex 16)
  /usr/bin/python3 "$raiz/servidor_smtp.py" --porta "$porta_smtp" --porta-sem-tls "$porta_smtp_aberta" \
    --pasta "$pasta/smtp" --pasta-sem-tls "$pasta/smtp-sem-tls" --certificado "$pasta/servidor.pem" \
    --chave "$pasta/servidor.key" --usuario pagamentos@quorvanel.teste >"$pasta/smtp.log" 2>&1 &
  local pid_smtp=$!
  ( trap '' HUP INT; tail --pid="$pai" -f /dev/null; kill "$pid_smtp" 2>/dev/null ) >/dev/null 2>&1 &
  _espera_porta "$porta_smtp" SMTP "$pasta/smtp.log" || return 1
  _espera_porta "$porta_smtp_aberta" "SMTP sem TLS" "$pasta/smtp.log" || return 1
  export QRV_TESTE_SMTP_PORTA="$porta_smtp" QRV_TESTE_SMTP_PORTA_SEM_TLS="$porta_smtp_aberta"
  export QRV_TESTE_SMTP_USUARIO=pagamentos@quorvanel.teste
  export QRV_TESTE_SMTP_PASTA="$pasta/smtp" QRV_TESTE_SMTP_PASTA_SEM_TLS="$pasta/smtp-sem-tls"
  # The card gateway (XML) and the eNotas service-invoice gateway (JSON), each with a key of this run.
  local porta_rec porta_nfse pid_rec pid_nfse
  porta_rec=$(_porta_livre)
  porta_nfse=$(_porta_livre)
  export QRV_TESTE_MAXIPAGO_CHAVE QRV_TESTE_ENOTAS_CHAVE
  QRV_TESTE_MAXIPAGO_CHAVE=$(openssl rand -hex 16)
  QRV_TESTE_ENOTAS_CHAVE=$(openssl rand -base64 36)
  /usr/bin/python3 "$raiz/servico_recorrencia_cartao.py" --porta "$porta_rec" --certificado "$pasta/servidor.pem" \
    --chave "$pasta/servidor.key" --chave-do-comerciante "$QRV_TESTE_MAXIPAGO_CHAVE" >"$pasta/recorrencia.log" 2>&1 &
  pid_rec=$!
  /usr/bin/python3 "$raiz/servico_enotas.py" --porta "$porta_nfse" --certificado "$pasta/servidor.pem" \
    --chave "$pasta/servidor.key" --chave-da-api "$QRV_TESTE_ENOTAS_CHAVE" >"$pasta/enotas.log" 2>&1 &
  pid_nfse=$!
  ( trap '' HUP INT
    tail --pid="$pai" -f /dev/null
    kill "$pid_rec" "$pid_nfse" 2>/dev/null ) >/dev/null 2>&1 &
  _espera_porta "$porta_rec" "da operadora do cartão" "$pasta/recorrencia.log" || return 1
  _espera_porta "$porta_nfse" "do eNotas" "$pasta/enotas.log" || return 1
  export QRV_TESTE_RECORRENCIA="https://127.0.0.1:$porta_rec/api"
  export QRV_TESTE_ENOTAS="https://127.0.0.1:$porta_nfse"
  # The REST banks' interfaces (servico_bancos_rest.py): BV without and Itau with a client certificate
  # signed by the throw-away CA; a second client certificate, self-signed, is one Itau refuses.
  openssl req -newkey rsa:2048 -nodes -subj "/CN=cliente-quorvanel" -keyout "$pasta/cliente.key" \
    -out "$pasta/cliente.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n' >"$pasta/cliente.cnf"
  openssl x509 -req -in "$pasta/cliente.csr" -CA "$pasta/ca.pem" -CAkey "$pasta/ca.key" -CAcreateserial \
    -days 2 -extfile "$pasta/cliente.cnf" -out "$pasta/cliente.pem" 2>/dev/null
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=cliente-estranho" \
    -keyout "$pasta/estranho.key" -out "$pasta/estranho.pem" 2>/dev/null
  local porta_bv porta_itau pid_bv pid_itau
  porta_bv=$(_porta_livre)
  porta_itau=$(_porta_livre)
  mkdir -p "$pasta/bancos"
  export QRV_TESTE_BV_SEGREDO QRV_TESTE_ITAU_SEGREDO
  QRV_TESTE_BV_SEGREDO=$(openssl rand -hex 16)
  QRV_TESTE_ITAU_SEGREDO=$(openssl rand -hex 16)
  /usr/bin/python3 "$raiz/servico_bancos_rest.py" --banco bv --porta "$porta_bv" --segredo "$QRV_TESTE_BV_SEGREDO" \
    --certificado "$pasta/servidor.pem" --chave "$pasta/servidor.key" --pasta "$pasta/bancos" >"$pasta/bv.log" 2>&1 &
  pid_bv=$!
  /usr/bin/python3 "$raiz/servico_bancos_rest.py" --banco itau --porta "$porta_itau" --segredo "$QRV_TESTE_ITAU_SEGREDO" \
    --certificado "$pasta/servidor.pem" --chave "$pasta/servidor.key" --pasta "$pasta/bancos" --ca "$pasta/ca.pem" \
    >"$pasta/itau.log" 2>&1 &
  pid_itau=$!
  ( trap '' HUP INT
    tail --pid="$pai" -f /dev/null
    kill "$pid_bv" "$pid_itau" 2>/dev/null ) >/dev/null 2>&1 &
  _espera_porta "$porta_bv" "do BV" "$pasta/bv.log" || return 1
  _espera_porta "$porta_itau" "do Itaú" "$pasta/itau.log" || return 1
  export QRV_TESTE_BV="https://127.0.0.1:$porta_bv"
  export QRV_TESTE_ITAU="https://127.0.0.1:$porta_itau"
  export QRV_TESTE_BANCOS_PASTA="$pasta/bancos"
  export QRV_TESTE_CLIENTE_CERTIFICADO="$pasta/cliente.pem" QRV_TESTE_CLIENTE_CHAVE="$pasta/cliente.key"
  export QRV_TESTE_ESTRANHO_CERTIFICADO="$pasta/estranho.pem" QRV_TESTE_ESTRANHO_CHAVE="$pasta/estranho.key"
}
