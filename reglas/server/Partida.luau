-- The match: phases and their clock, the format vote, the robot choice, the winner, debug
-- jumps, and the dispatcher of every request a client sends through "Accion".
-- Client requests are data: names are routed only through the explicit tables below and every
-- argument is checked before it reaches a module.
local RS = game:GetService("ReplicatedStorage")
local RunService = game:GetService("RunService")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))
local Mando = require(Servidor:WaitForChild("Mando"))
local Tecnicas = require(Servidor:WaitForChild("Tecnicas"))
local Pilotos = require(Servidor:WaitForChild("Pilotos"))
local Escenario = require(Servidor:WaitForChild("Escenario"))
local Pelea = require(Servidor:WaitForChild("Pelea"))

-- Modules of later stages of the game; until they exist every call into them does nothing.
local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Flotilla = opcional(Servidor, "Flotilla")
local Comodin = opcional(Servidor, "Comodin")
local Lider = opcional(Servidor, "Lider")
local Armas = opcional(Compartido, "Armas")
local Plataformas = opcional(Compartido, "Plataformas")
local Movimiento = opcional(Compartido, "Movimiento")

-- Calls m[f] when both exist. `f` is always a literal of this file, never a client's text.
local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local Partida = {}

local FASES = { "espera", "tanques", "zords", "fusion", "robots" }
local ORDEN = { espera = 1, tanques = 2, zords = 3, fusion = 4, robots = 5, fin = 6 }

local azar = Random.new()

local marcador = Instance.new("Configuration")
marcador.Name = "Partida"
marcador:SetAttribute("Fase", "espera")
marcador:SetAttribute("Bots", Pilotos.nivel)
Partida.marcador = marcador

local estado = {
	fase = "espera",
	votos = {}, -- person -> 2, 4 or 8
	zevozuv = {}, -- person -> wished robot type id
	hasta = nil,
	empezo = 0,
	revisar = 0,
	ola = 1,
	reparto = 0,
	formato = 4,
}
Partida.estado = estado

local bandos = {}
local porTeam = {}
local avisar = function(...) end
local avisarA = function(...) end

local function ahora()
	return workspace:GetServerTimeNow()
end

local function ponerReloj(t)
	estado.hasta = t
	marcador:SetAttribute("Hasta", t)
end

local function robots()
	return bandos[1].robot, bandos[2].robot
end

local function sentadosEn(b)
	return b.tripulacion:cuenta()
end

local function gente()
	local n = 0
	for _, b in bandos do
		n += sentadosEn(b)
	end
	return n
end

local function bandoDe(persona)
	return persona and porTeam[persona.Team] or nil
end

local function publicarVida(r)
	r.modelo:SetAttribute("Vida", math.ceil(r.vida))
end

-- Robots walk and punch; with damage only in the fight (the final fight's own step).
local function moverRobots(dt, conDano)
	Pelea.robots(dt, conDano)
end

---------------------------------------------------------------------------------------------
-- Format vote

-- The format for `cuantos` seated people in the larger crew and a list of votes (2, 4 or 8).
-- Returns the format and the votes for each size.
function Partida.contarVotos(cuantos, lista)
	local cuenta = {}
	for _, n in Config.Tamanos do
		cuenta[n] = 0
	end
	for _, v in lista do
		if cuenta[v] ~= nil then
			cuenta[v] += 1
		end
	end
	local piso = #lista > 0 and cuantos or math.max(cuantos, Config.Bots.Minimo)
	local elegido = nil
	for _, n in Config.Tamanos do
		if n >= piso and (elegido == nil or cuenta[n] > cuenta[elegido]) then
			elegido = n
		end
	end
	return elegido or Config.Tamanos[#Config.Tamanos], cuenta
end

local function reiniciarPractica(formato)
	for _, b in bandos do
		local r = b.robot
		local avance, lado = r.avance, r.lado
		Mando.reiniciar(r, nil, formato)
		r.avance, r.lado = avance, lado
	end
end

local function elegirFormato()
	local mayor = 0
	for _, b in bandos do
		mayor = math.max(mayor, sentadosEn(b))
	end
	local lista = {}
	for p, n in estado.votos do
		if p.Parent == nil then
			estado.votos[p] = nil
		else
			table.insert(lista, n)
		end
	end
	local formato, cuenta = Partida.contarVotos(mayor, lista)
	for _, n in Config.Tamanos do
		marcador:SetAttribute("Votos" .. n, cuenta[n])
	end
	if formato ~= estado.formato or marcador:GetAttribute("Formato") ~= formato then
		estado.formato = formato
		marcador:SetAttribute("Formato", formato)
		if Flotilla ~= nil then
			Flotilla.formato = formato
		end
		reiniciarPractica(formato)
	end
end

---------------------------------------------------------------------------------------------
-- Robot choice

local function votosZelan(b)
	local cuenta = {}
	for p in b.tripulacion.puestos do
		local id = estado.zevozuv[p]
		if id ~= nil then
			cuenta[id] = (cuenta[id] or 0) + 1
		end
	end
	return cuenta
end

local function elegirZevozuv()
	for _, b in bandos do
		local otro = bandos[3 - b.numero].robot.zelan.id
		local actual = b.robot.zelan.id
		local cuenta = votosZelan(b)
		local mejor, mejorVotos = actual, cuenta[actual] or 0
		for _, z in Zevozuv.Lista do
			local v = cuenta[z.id] or 0
			if z.id ~= otro and v > mejorVotos then
				mejor, mejorVotos = z.id, v
			end
		end
		if mejor ~= actual then
			Mando.ponerZelan(b.robot, mejor)
		end
	end
end

local function sortearZelan(b)
	local r1, r2 = robots()
	local libres = {}
	for _, z in Zevozuv.Lista do
		if z.id ~= r1.zelan.id and z.id ~= r2.zelan.id then
			table.insert(libres, z.id)
		end
	end
	if #libres > 0 then
		Mando.ponerZelan(b.robot, libres[azar:NextInteger(1, #libres)])
	end
end

local function quererZelan(b, persona, id)
	local otro = bandos[3 - b.numero]
	if otro.robot.zelan.id == id then
		if (votosZelan(otro)[id] or 0) > 0 then
			return false, "La otra nave ya eligió ese robot"
		end
		sortearZelan(otro)
	end
	estado.zevozuv[persona] = id
	persona:SetAttribute("Zelan", id)
	elegirZevozuv()
	return true
end

---------------------------------------------------------------------------------------------
-- Phases

local entrada = {}

entrada.espera = function()
	llamar(Comodin, "limpiar", true)
	Laberinto.activo = false
	Escenario.laberinto(nil)
	llamar(Pelea, "limpiar")
	llamar(Flotilla, "limpiar")
	for _, b in bandos do
		Mando.reiniciar(b.robot, nil, estado.formato)
	end
	for _, b in bandos do
		if (votosZelan(b)[b.robot.zelan.id] or 0) == 0 then
			sortearZelan(b)
		end
	end
end

entrada.tanques = function()
	Laberinto.armar(estado.formato)
	Laberinto.nivel = 0
	Laberinto.activo = true
	Escenario.laberinto(estado.formato)
	marcador:SetAttribute("Puertas", 0)
	if Flotilla ~= nil then
		Flotilla.formato = estado.formato
		Flotilla.modo = "tanques"
	end
	llamar(Comodin, "elegir")
	llamar(Flotilla, "emparejar")
end

entrada.zords = function()
	Laberinto.activo = false
	Escenario.laberinto(nil)
	marcador:SetAttribute("Puertas", 0)
	if Flotilla ~= nil then
		Flotilla.modo = "zords"
	end
	llamar(Flotilla, "sinMisiles")
	llamar(Flotilla, "sinVirus")
	llamar(Flotilla, "romperSuelo")
	llamar(Flotilla, "emparejar")
	llamar(Flotilla, "evolucionar")
end

entrada.fusion = function()
	elegirZevozuv()
	llamar(Flotilla, "sinMisiles")
	llamar(Flotilla, "sinVirus")
	llamar(Flotilla, "sinZona")
	llamar(Flotilla, "cerrarSuelo")
	local puntos = Flotilla ~= nil and Flotilla.puntos or { 0, 0 }
	local total = (puntos[1] or 0) + (puntos[2] or 0)
	for _, b in bandos do
		local parte = total > 0 and (puntos[b.numero] or 0) / total or 0.5
		Mando.reiniciar(b.robot, math.floor(Config.Robot.Vida + Config.Robot.VidaExtra * parte), estado.formato)
		b.tripulacion:asegurarPiloto(function()
			return false
		end)
		b.tripulacion:repartir(math.ceil(8 / estado.formato))
		llamar(Pelea, "armar", b.numero)
	end
end

entrada.robots = function()
	llamar(Flotilla, "quitar", 1)
	llamar(Flotilla, "quitar", 2)
	if Flotilla ~= nil then
		Flotilla.modo = "robots"
	end
	llamar(Comodin, "empezarFinal")
	llamar(Pelea, "empezar")
end

entrada.fin = function()
	llamar(Comodin, "limpiar", false)
	llamar(Pelea, "limpiar")
	llamar(Flotilla, "quitar", 1)
	llamar(Flotilla, "quitar", 2)
	llamar(Flotilla, "sinMisiles")
	for _, b in bandos do
		local r = b.robot
		r.avance, r.lado = 0, 0
		r.golpe, r.salva = nil, nil
		r.modelo:SetAttribute("Escudo", false)
	end
end

function Partida.cambiar(fase)
	estado.fase = fase
	estado.empezo = ahora()
	estado.ola = 1
	for _, b in bandos do
		b.tripulacion.fijo = fase ~= "espera"
	end
	entrada[fase]()
	if fase == "espera" then
		ponerReloj(nil)
	else
		ponerReloj(ahora() + Config.Fases[fase].dura)
	end
	marcador:SetAttribute("Fase", fase)
end

local function revanchaEnCurso()
	return Comodin ~= nil and Comodin.estado == "revancha"
end

-- Ends the match: the robot with more health wins, unless a revenge decides or starts.
local function terminar()
	local r1, r2 = robots()
	local ganador = r1.vida > r2.vida and 1 or r2.vida > r1.vida and 2 or 0
	if revanchaEnCurso() then
		ganador = llamar(Comodin, "ganador") or ganador
	elseif estado.fase == "robots" and Comodin ~= nil then
		local preparar = function()
			llamar(Flotilla, "quitar", 1)
			llamar(Flotilla, "quitar", 2)
			llamar(Flotilla, "sinMisiles")
			llamar(Pelea, "limpiar")
		end
		if llamar(Comodin, "revancha", ganador, preparar) then
			ponerReloj(ahora() + Config.Comodin.Revancha.dura)
			return
		end
	end
	marcador:SetAttribute("Ganador", ganador)
	Partida.cambiar("fin")
end

local function puertas(dt)
	local fase = estado.fase
	local t = ahora()
	local nivel = Laberinto.nivelEn((t - estado.empezo) / Config.Fases[fase].dura)
	if fase == "zords" then
		nivel = math.min(nivel, 1)
	end
	if nivel ~= marcador:GetAttribute("Puertas") then
		marcador:SetAttribute("Puertas", nivel)
		Laberinto.nivel = nivel
		if fase == "zords" and Plataformas ~= nil and Movimiento ~= nil then
			Movimiento.rocas = Plataformas.rocasEn(nivel)
		end
		avisar("puertas", nivel)
	end
	Escenario.puertas(nivel, dt, t)
end

function Partida.paso(dt)
	local fase = estado.fase
	local n = gente()
	local t = ahora()

	if fase == "espera" then
		if n > 0 and estado.hasta == nil then
			ponerReloj(t + Config.Fases.espera.dura)
		elseif n == 0 and estado.hasta ~= nil then
			ponerReloj(nil)
		end
		estado.revisar -= dt
		if estado.revisar <= 0 then
			estado.revisar = 0.3
			elegirFormato()
			elegirZevozuv()
		elseif estado.hasta ~= nil and estado.hasta - t < 1.5 then
			Escenario.preparar(estado.formato)
		end
		moverRobots(dt, false)
	elseif n == 0 then
		Partida.cambiar("espera")
		return
	elseif fase == "tanques" or fase == "zords" then
		puertas(dt)
		llamar(Comodin, "paso", dt)
		estado.reparto -= dt
		if estado.reparto <= 0 then
			estado.reparto = 0.5
			llamar(Flotilla, "emparejar")
		end
		llamar(Flotilla, "paso", dt)
		local olas = Config.Virus.Olas[fase]
		local siguiente = olas and olas[estado.ola]
		if siguiente ~= nil and t - estado.empezo >= siguiente then
			estado.ola += 1
			llamar(Flotilla, "invadir", Config.Formatos[estado.formato].virus)
			avisar("invasion")
		end
	elseif fase == "robots" then
		llamar(Comodin, "paso", dt)
		if revanchaEnCurso() then
			llamar(Pelea, "revancha", dt)
		elseif Pelea.paso(dt) and estado.hasta ~= nil then
			ponerReloj(estado.hasta + dt)
		end
		local r1, r2 = robots()
		if r1.vida <= 0 or r2.vida <= 0 then
			terminar()
			return
		end
	end

	if estado.hasta ~= nil and ahora() >= estado.hasta then
		if estado.fase == "robots" then
			terminar()
		else
			Partida.cambiar(Config.Siguiente[estado.fase])
		end
	end
end

---------------------------------------------------------------------------------------------
-- Debug jumps

local function esEtapa(id)
	for _, e in Config.Ruta do
		if e.id == id then
			return true
		end
	end
	return false
end

local function saltarA(destino)
	local etapa = nil
	if esEtapa(destino) then
		etapa = destino
		destino = "robots"
	end
	local meta = ORDEN[destino]
	if meta == nil or meta > ORDEN.robots then
		return false
	end
	local actual = ORDEN[estado.fase]
	if meta < actual then
		Partida.cambiar("espera")
		actual = 1
	end
	for k = actual + 1, meta do
		Partida.cambiar(FASES[k])
	end
	if etapa ~= nil then
		llamar(Lider, "saltar", etapa)
	end
	return true
end

-- The forced wildcard lasts only for the jump that asked for it.
local function conComodin(f)
	local antes = Config.Comodin.Forzar
	Config.Comodin.Forzar = true
	local ok, e = pcall(f)
	Config.Comodin.Forzar = antes
	if not ok then
		error(e, 0)
	end
end

function Partida.depurar(destino)
	if not (Config.Depurar or RunService:IsStudio()) or type(destino) ~= "string" then
		return false
	end
	if destino == "fin" then
		terminar()
	elseif destino == "comodin" then
		conComodin(function()
			Partida.cambiar("espera")
			Partida.cambiar("tanques")
		end)
	elseif destino == "revancha" then
		conComodin(function()
			Partida.depurar("comodin")
			saltarA("robots")
			if Comodin ~= nil and (Comodin.estado == "vivo" or Comodin.estado == "misiones") then
				Comodin.estado = "listo"
				marcador:SetAttribute("ComodinEstado", "listo")
			end
			local r2 = bandos[2].robot
			r2.vida = r2.vidaMax * 0.2
			publicarVida(r2)
			terminar()
		end)
	else
		return saltarA(destino)
	end
	return true
end

---------------------------------------------------------------------------------------------
-- Requests

local function finito(v)
	return type(v) == "number" and v == v and v > -math.huge and v < math.huge
end

local function finitoOpcional(v)
	return v == nil or finito(v)
end

local function esRol(v)
	return type(v) == "string" and rawget(Config.RolPorId, v) ~= nil
end

local function punto(x, y, z)
	return (x == nil and y == nil and z == nil) or (finito(x) and finito(y) and finito(z))
end

local function nada()
	return true
end

-- Every request a client may send, with the check of its arguments. Anything else is dropped.
local ARGUMENTOS = {
	libres = nada,
	tomar = esRol,
	soltar = esRol,
	depurar = function(a)
		return type(a) == "string" and #a <= 40
	end,
	votar = function(a)
		return a == nil or a == 2 or a == 4 or a == 8
	end,
	bots = nada,
	arma = function(a)
		return type(a) == "string" and Armas ~= nil and type(Armas.PorId) == "table" and rawget(Armas.PorId, a) ~= nil
	end,
	zelan = function(a)
		return type(a) == "string" and rawget(Zevozuv.PorId, a) ~= nil
	end,
	clase = function(a)
		return type(a) == "string" and rawget(Config.Clases, a) ~= nil
	end,
	mover = function(a, b, c, d)
		return finito(a) and finito(b) and finitoOpcional(c) and finitoOpcional(d)
	end,
	ataque = punto,
	salto = punto,
	impulso = nada,
	especial = nada,
	guardia = nada,
	elegir = nada,
	apoyo = nada,
	otraNave = nada,
	subir = nada,
	empujar = nada,
	laser = function(a, b)
		return finito(a) and finito(b)
	end,
	quitarVirus = nada,
	volverSilla = nada,
	ojos = nada,
	drones = nada,
	repararChatarra = nada,
	armaLider = nada,
	armaRobot = nada,
	habilidad = esRol,
	agarrar = esRol,
	desacoplar = esRol,
	golpeI = nada,
	golpeD = nada,
	tecnica = nada,
	misiles = nada,
	escudo = nada,
	energia = nada,
	escaneo = nada,
	reparar = nada,
	orden = nada,
}

-- What a vehicle answers; anything else from a driver is swallowed.
local DE_VEHICULO = {
	mover = true, ataque = true, salto = true, impulso = true, especial = true,
	guardia = true, elegir = true, apoyo = true, otraNave = true, subir = true,
}

-- What the final fight answers without a vehicle.
local DE_PELEA = {
	empujar = true, laser = true, quitarVirus = true, volverSilla = true, ojos = true, drones = true,
	repararChatarra = true, armaLider = true, subir = true, armaRobot = true,
	habilidad = true, agarrar = true, desacoplar = true,
}

-- The robot controls, each only for the holder of its role.
local DEL_ROBOT = {
	mover = true, golpeI = true, golpeD = true, tecnica = true, misiles = true,
	escudo = true, energia = true, escaneo = true, reparar = true, orden = true,
}

local function sinVehiculo(persona)
	local u = llamar(Flotilla, "de", persona)
	return u == nil or not u.viva
end

-- The match's own layer. Returns handled and an optional notice.
function Partida.pedir(b, persona, nombre, x, y, z, w)
	local fase = estado.fase
	local equipo = bandos[b]

	if nombre == "depurar" then
		if Partida.depurar(x) then
			return true, "🛠️ Depuración: " .. x
		end
		return true
	end

	if revanchaEnCurso() and Comodin.pedirRevancha ~= nil then
		local hecho, aviso = Comodin.pedirRevancha(b, persona, nombre, x, y, Pelea.pedir)
		if hecho then
			return true, aviso
		end
	end

	if nombre == "votar" then
		if fase == "espera" then
			estado.votos[persona] = x
		end
		return true
	elseif nombre == "bots" then
		if fase == "espera" then
			marcador:SetAttribute("Bots", Pilotos.siguienteNivel())
		end
		return true
	elseif nombre == "arma" then
		if fase == "espera" or (fase == "tanques" and sinVehiculo(persona)) then
			if Flotilla ~= nil and not llamar(Flotilla, "elegirArma", b, persona, x) then
				return true, "Esa arma ya la lleva alguien de tu equipo"
			end
		end
		return true
	elseif nombre == "zelan" then
		if equipo.tripulacion.puestos[persona] ~= nil and (fase == "espera" or fase == "tanques" or fase == "zords") then
			local ok, aviso = quererZelan(equipo, persona, x)
			if not ok then
				return true, aviso
			end
		end
		return true
	elseif nombre == "clase" then
		if fase == "espera" or fase == "tanques" or (fase == "zords" and sinVehiculo(persona)) then
			if Flotilla ~= nil and not llamar(Flotilla, "elegirClase", b, persona, x) then
				return true, "Otras personas de tu equipo ya llevan los zords de esa clase"
			end
		end
		return true
	end

	if fase == "fusion" or fase == "fin" then
		return true
	elseif fase == "espera" then
		return false
	end

	local u = llamar(Flotilla, "de", persona)
	if u ~= nil then
		if fase == "robots" and (nombre == "otraNave" or nombre == "subir") then
			if llamar(Pelea, "cambiarNave", b, persona, nombre, u) then
				return true
			end
		end
		if DE_VEHICULO[nombre] then
			llamar(Flotilla, "pedir", u, nombre, x, y, z, w)
		end
		return true
	end
	if fase ~= "robots" then
		return true
	end
	if DE_PELEA[nombre] then
		if esRol(x) and (nombre == "habilidad" or nombre == "agarrar" or nombre == "desacoplar") then
			if not equipo.tripulacion:tiene(persona, x) then
				return true
			end
		end
		local hecho, aviso = Pelea.pedir(b, persona, nombre, x, y)
		if hecho then
			return true, aviso
		end
	end
	return false
end

-- Robot controls: the last layer, for what no other layer claimed.
local function controlar(b, persona, nombre, x, y)
	if not DEL_ROBOT[nombre] then
		return false
	end
	local accion = rawget(Mando.Acciones, nombre)
	if accion == nil or not b.tripulacion:tiene(persona, accion.rol) then
		return false
	end
	accion.hacer(b.robot, x, y)
	return true
end

-- One request from a client, in the order of the layers: crew, match, robot controls.
-- Returns "atendida" (with an optional notice for the sender) or "descartada".
function Partida.recibir(persona, nombre, x, y, z, w)
	local b = bandoDe(persona)
	if b == nil or type(nombre) ~= "string" then
		return "descartada"
	end
	local comprobar = rawget(ARGUMENTOS, nombre)
	if comprobar == nil or not comprobar(x, y, z, w) then
		return "descartada"
	end
	local equipo = bandos[b]
	local crew = equipo.tripulacion

	if nombre == "libres" then
		crew:tomarLibres(persona)
		return "atendida"
	elseif nombre == "tomar" then
		crew:tomar(persona, x)
		return "atendida"
	elseif nombre == "soltar" then
		crew:soltar(persona, x)
		return "atendida"
	end

	local hecho, aviso = Partida.pedir(b, persona, nombre, x, y, z, w)
	if hecho then
		return "atendida", aviso
	end
	if controlar(equipo, persona, nombre, x, y) then
		return "atendida"
	end
	return "descartada"
end

function Partida.olvidar(persona)
	estado.votos[persona] = nil
	estado.zevozuv[persona] = nil
	if Flotilla ~= nil then
		if type(Flotilla.armas) == "table" then
			Flotilla.armas[persona] = nil
		end
		if type(Flotilla.clases) == "table" then
			Flotilla.clases[persona] = nil
		end
	end
end

function Partida.iniciar(lista, todos, uno)
	bandos = lista
	Partida.bandos = lista
	porTeam = {}
	for _, b in lista do
		porTeam[b.team] = b.numero
	end
	avisar = todos
	avisarA = uno
	Tecnicas.iniciar(avisar)
	llamar(Flotilla, "iniciar", bandos, avisar, marcador)
	llamar(Pelea, "iniciar", bandos, avisar, avisarA, marcador)
	llamar(Comodin, "iniciar", bandos, avisar, marcador)
	marcador.Parent = RS
	Partida.cambiar("espera")
end

function Partida.fase()
	return estado.fase
end

return Partida
