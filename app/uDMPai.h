#pragma once
// TDMPai: the base data module. It holds the one database connection ADOConnection1, the permission
// query, the slip generators' query, and the procedure components that routines of several
// subsystems reach through DM by name (DM->Componente("SPIFatura")), fill by parameter name, execute
// and read back. The data module does not list the components itself: each subsystem contributes a
// small table of its components beside its code,
//
//   QRV_COMPONENTES_DO_DM({"SPIFatura", "dbo.SPIcntFatura"}, {"SPUFatura", "dbo.SPUcntFatura"});
//
// and a component is made when first used, with the parameters its procedure registered (see
// platform/db/StoredProc.h). A component lists only a procedure that is registered.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

// One component: its name in the data module and the stored procedure it runs.
struct ComponenteDoDM {
    const char* componente;    // "SPIFatura"
    const char* procedimento;  // "dbo.SPIcntFatura"
};

class TDMPai {
public:
    TDMPai();
    virtual ~TDMPai();
    TDMPai(const TDMPai&) = delete;
    TDMPai& operator=(const TDMPai&) = delete;

    qrv::db::Connection ADOConnection1;

    // The permission query and the slip generators' query (no stored text).
    std::unique_ptr<qrv::db::Query> qryPermissoes;
    std::unique_ptr<qrv::db::Query> qryGeraBoleto;

    // A procedure component by its name (any case), the same one on every call; it keeps its
    // parameter values between calls. A name no subsystem contributes throws DbError naming it.
    qrv::db::StoredProc& Componente(const QString& nomeComponente);

    // The components the subsystems contribute, in the order they were registered.
    static const std::vector<ComponenteDoDM>& Componentes();
    static bool RegistraComponentes(std::initializer_list<ComponenteDoDM> tabela);
    // What is wrong with a table of components: a component named twice, or one whose procedure
    // is not registered. Empty when the table is sound.
    static QStringList ConfereComponentes(const std::vector<ComponenteDoDM>& tabela);

private:
    std::map<QString, std::unique_ptr<qrv::db::StoredProc>> m_componentes;  // by lower-case name
};

// Contributes a subsystem's components to the data module.
#define QRV_COMPONENTES_DO_DM(...) \
    static const bool QRV_PROC_CONCAT(qrvComponentes_, __COUNTER__) = ::TDMPai::RegistraComponentes({__VA_ARGS__})
