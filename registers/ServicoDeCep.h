#pragma once
// The public postal-code service (XML replies over HTTPS): an address by its CEP, and the addresses
// of a state and city whose street holds a word. Its address is a setting of the section
// [ServicoDeCEP] of the settings file, the public service by default; trust and time-outs are those
// of [Rede]. Plain http is called only on this machine's loopback address (the tests' double). Every
// piece of text sent is percent-encoded; replies are read without DTDs or entities.
#include "platform/net/Curl.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

class TGeral;

namespace qrv::registers {

// One address found (the dialog's TEndereco).
struct TEndereco {
    QString Logradouro;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString Complemento;
    QString CEP;
};

struct ConfiguracaoCep {
    QString endereco = QStringLiteral("https://viacep.com.br");
    // The postal service's own search page, offered when the list is empty.
    QString paginaDeBusca = QStringLiteral("https://www2.correios.com.br/sistemas/buscacep/");
    // 5 s to connect and 15 s in all, unless [Rede] says otherwise.
    net::ConnectionOptions conexao;
    // Keys Endereco and PaginaDeBusca of [ServicoDeCEP] (a missing key keeps the default) and the
    // network settings of `geral`.
    static ConfiguracaoCep DasConfiguracoes(const TGeral& geral);
};

// The service could not be asked or its reply could not be read; the message is for the user.
class ErroServicoCep : public std::runtime_error {
public:
    explicit ErroServicoCep(const QString& mensagem);
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// "/ws/<8 digits>/xml/".
QString CaminhoPorCep(const QString& cep);
// "/ws/<UF>/<city>/<word>   /xml/", every piece percent-encoded (blanks as %20).
QString CaminhoPorEndereco(const QString& uf, const QString& cidade, const QString& palavra);

// The address of a CEP; nothing when the service says it does not exist (erro = true).
std::optional<TEndereco> LeRespostaPorCep(const QByteArray& xml);
// The addresses listed under the root's first child; nothing when that child's value is true.
std::optional<std::vector<TEndereco>> LeRespostaPorEndereco(const QByteArray& xml);

// The calls; a failure of the service (no reply, an error status, a reply that is not the expected
// XML) throws ErroServicoCep.
std::optional<TEndereco> BuscaPorCep(const ConfiguracaoCep& config, const QString& cep);
std::optional<std::vector<TEndereco>> BuscaPorEndereco(const ConfiguracaoCep& config, const QString& uf,
                                                       const QString& cidade, const QString& palavra);

}  // namespace qrv::registers
