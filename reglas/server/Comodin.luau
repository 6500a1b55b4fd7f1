-- The wildcard: with an odd number of people seated, one of them plays alone against both
-- teams in a purple vehicle (side 3). Surviving into the final fight earns three missions;
-- completing them earns a revenge at the wheel of the losing robot.
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Armas = require(Compartido:WaitForChild("Armas"))
local Movimiento = require(Compartido:WaitForChild("Movimiento"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))
local Mando = require(Servidor:WaitForChild("Mando"))
local Flotilla = require(Servidor:WaitForChild("Flotilla"))

local sin, cos, sqrt, floor, ceil, max, min = math.sin, math.cos, math.sqrt, math.floor, math.ceil, math.max, math.min

local Comodin = {}

Comodin.estado = nil -- nil, "vivo", "fuera", "misiones", "listo", "revancha"
Comodin.jugador = nil
Comodin.robot = nil -- side of the robot it drives in the revenge
Comodin.azar = Random.new()

local bandos = {}
local avisar = function(...) end
local marcador = nil

local misiones = {} -- { tipo = "robot" | "derribos", bando, meta, hecho }
local actual = 0
local guardados = nil -- role id -> holder of the losing crew before the revenge

local C = Config.Comodin

local function ahora()
	return workspace:GetServerTimeNow()
end

local function finito(v)
	return type(v) == "number" and v == v and v > -math.huge and v < math.huge
end

-- The wildcard's vehicle (the only one of side 3), or nil.
local function unidad()
	return Flotilla.unidades[3] and Flotilla.unidades[3][1] or nil
end
Comodin.unidad = unidad

local function publicarEstado()
	if marcador == nil then
		return
	end
	marcador:SetAttribute("Comodin", if Comodin.jugador then Comodin.jugador.UserId else nil)
	marcador:SetAttribute("ComodinEstado", Comodin.estado)
	marcador:SetAttribute("Revancha", if Comodin.estado == "revancha" then Comodin.robot else nil)
end

local function ponerEstado(e)
	Comodin.estado = e
	publicarEstado()
end

local function textoMision(m)
	if m.tipo == "robot" then
		return "Pégale al robot " .. Config.Equipos[m.bando].id
	end
	return "Derriba " .. m.meta .. " vehículos"
end

local function publicarMision()
	if marcador == nil then
		return
	end
	local m = misiones[actual]
	if Comodin.estado ~= "misiones" or m == nil then
		marcador:SetAttribute("ComodinMision", nil)
		return
	end
	marcador:SetAttribute("ComodinMision", `🃏 Misión {actual}/{#misiones}: {textoMision(m)} ({floor(m.hecho)}/{m.meta})`)
end

---------------------------------------------------------------------------------------------
-- Choosing

local function sentadosEn(b)
	return bandos[b].tripulacion:sentados()
end

-- Everything of the wildcard goes; its victory attributes only when asked.
function Comodin.limpiar(borrarGanador)
	if marcador and borrarGanador then
		marcador:SetAttribute("ComodinGano", nil)
		marcador:SetAttribute("ComodinGanoRobot", nil)
	end
	if guardados ~= nil and Comodin.robot ~= nil and bandos[Comodin.robot] then
		local crew = bandos[Comodin.robot].tripulacion
		for _, rol in Config.Roles do
			if rol.id ~= "Capitan" then
				local quien = guardados[rol.id]
				if quien ~= nil and (crew.puestos[quien] == nil or quien.Parent == nil) then
					quien = nil
				end
				crew:dar(rol.id, quien)
			end
		end
	end
	guardados = nil
	for _, b in bandos do
		b.robot.debil = 1
		b.robot.modelo:SetAttribute("Comodin", nil)
	end
	if Flotilla.unidades[3] then
		Flotilla.quitar(3)
	end
	misiones = {}
	actual = 0
	Comodin.jugador = nil
	Comodin.robot = nil
	Comodin.estado = nil
	if Flotilla.comodin then
		Flotilla.comodin.persona = nil
	end
	publicarEstado()
	publicarMision()
end

-- Entering "tanques": maybe one seated person becomes the wildcard.
function Comodin.elegir()
	Comodin.limpiar(true)
	local n = 0
	for b = 1, 2 do
		n += bandos[b].tripulacion:cuenta()
	end
	if not C.Forzar and (n < C.Minimo or n % 2 == 0) then
		return nil
	end
	local elegido, mejor = nil, -math.huge
	for b = 1, 2 do
		local crew = bandos[b].tripulacion
		local mas = crew:cuenta() >= bandos[3 - b].tripulacion:cuenta()
		for _, p in crew:sentados() do
			local lider = crew:esLider(p)
			if p.Parent ~= nil and (C.Forzar or not lider) then
				local nota = (if mas then 2 else 0) + (if lider then 0 else 1)
				if nota > mejor then
					elegido, mejor = p, nota
				end
			end
		end
	end
	if elegido == nil then
		return nil
	end
	local rol = nil
	for b = 1, 2 do
		rol = rol or bandos[b].tripulacion.puestos[elegido]
	end
	local numero = (Config.RolPorId[rol or "Piloto"] or Config.RolPorId.Piloto).numero
	local tipo = if Flotilla.modo == "zords" then "zord" else "tanque"
	local arma = Flotilla.armas[elegido]
	if arma == nil or rawget(Armas.PorId, arma) == nil then
		arma = "laser"
	end
	local u = Flotilla.agregar(3, numero, tipo, nil, arma)
	u.cfg:SetAttribute("Comodin", true)
	u.cfg:SetAttribute("Lider", false)
	Flotilla.ponerDueno(u, elegido)
	Comodin.jugador = elegido
	Flotilla.comodin.persona = elegido
	ponerEstado("vivo")
	avisar("comodin", 0, "sale")
	return elegido
end

---------------------------------------------------------------------------------------------
-- Its vehicle's own buttons

local function disfrazado(u, t)
	return u ~= nil and u.bando == 3 and t < (u.disfraz or 0)
end

-- "guardia": the disguise; team bots and robot missiles do not see it for a while.
local function disfrazar(u, t)
	if t < (u.listoGuardia or 0) then
		return false
	end
	local D = C.Disfraz
	u.listoGuardia = t + D.recarga
	u.cfg:SetAttribute("ListoGuardia", u.listoGuardia)
	u.disfraz = t + D.dura
	u.disfrazado = true
	u.cfg:SetAttribute("Disfraz", u.disfraz)
	avisar("disfraz", u.cfg.Name, D.dura)
	return true
end

-- "salto" of its zord: a ghost jump straight ahead, kept inside the arena.
local function fantasma(u, t)
	if t < (u.listoSalto or 0) or t < (u.aturdido or 0) then
		return false
	end
	local F = C.Fantasma
	u.listoSalto = t + F.recarga
	u.cfg:SetAttribute("ListoSalto", u.listoSalto)
	local desde = Vector3.new(u.x, 6, u.z)
	local x, z = u.x - sin(u.giro) * F.lejos, u.z - cos(u.giro) * F.lejos
	local tope = Config.Arena.Radio - 12
	local d = sqrt(x * x + z * z)
	if d > tope then
		x, z = x / d * tope, z / d * tope
	end
	u.x, u.z = x, z
	u.ex, u.ez, u.vel = 0, 0, 0
	u.cfg:SetAttribute("Vueltas", (u.cfg:GetAttribute("Vueltas") or 0) + 1)
	u.cfg:SetAttribute("Lugar", CFrame.new(u.x, 0, u.z) * CFrame.Angles(0, u.giro, 0))
	avisar("fantasma", desde, Vector3.new(x, 6, z))
	return true
end

-- A request for side 3's vehicle; true when the wildcard's own abilities handled it.
function Comodin.pedir(u, nombre)
	if type(u) ~= "table" or u.bando ~= 3 or not u.viva then
		return false
	end
	local t = ahora()
	if nombre == "guardia" then
		disfrazar(u, t)
		return true
	elseif nombre == "salto" and u.tipo == "zord" then
		fantasma(u, t)
		return true
	end
	return false
end

-- Targets without the disguised wildcard.
function Comodin.quitarDisfrazado(metas)
	local t = ahora()
	local lista = {}
	for _, m in metas or {} do
		if not disfrazado(m, t) then
			table.insert(lista, m)
		end
	end
	return lista
end

---------------------------------------------------------------------------------------------
-- Missions

local function robotDe(b)
	return bandos[b] and bandos[b].robot
end

-- The current mission is done: the next one, or "listo" after the last.
function Comodin.avanzar()
	avisar("comodin", 0, "mision")
	local u = unidad()
	local antes = misiones[actual]
	actual += 1
	local m = misiones[actual]
	if m == nil then
		ponerEstado("listo")
		publicarMision()
		avisar("comodin", 0, "listo")
		return
	end
	if u ~= nil then
		if m.tipo == "robot" then
			u.objetivo = robotDe(m.bando)
		elseif antes ~= nil and antes.bando ~= nil then
			u.objetivo = robotDe(3 - antes.bando)
		end
	end
	publicarMision()
end

local function sumar(m, cuanto)
	m.hecho = min(m.meta, m.hecho + cuanto)
	if m.hecho >= m.meta then
		Comodin.avanzar()
	else
		publicarMision()
	end
end

-- Damage the wildcard's vehicle deals to robot `rival`: only the shield and the minimum
-- health stand in its way. Counts for a robot mission. Returns the health lost.
function Comodin.pegaRobot(u, rival, dano)
	if type(rival) ~= "table" or rival.practica or not finito(dano) or dano <= 0 then
		return 0
	end
	if rival.modelo:GetAttribute("Escudo") == true then
		dano *= Config.Robot.Escudo
	end
	local antes = rival.vida
	rival.vida = max(min(rival.tope or 0, rival.vida), rival.vida - dano)
	rival.modelo:SetAttribute("Vida", ceil(rival.vida))
	local m = misiones[actual]
	if Comodin.estado == "misiones" and m ~= nil and m.tipo == "robot" and robotDe(m.bando) == rival then
		sumar(m, dano)
	end
	return antes - rival.vida
end

-- Every vehicle death. `u` died; `atacante` is the vehicle that finished it, if any.
function Comodin.derribo(u, atacante)
	if type(u) ~= "table" then
		return
	end
	if u.bando == 3 then
		if Comodin.estado == "vivo" or Comodin.estado == "misiones" then
			local quien = atacante and atacante.bando
			local equipo = if quien == 1 or quien == 2 then quien else 0
			if equipo ~= 0 and Flotilla.temprana() then
				Flotilla.sumar(equipo, C.Puntos)
			end
			ponerEstado("fuera")
			publicarMision()
			avisar("comodin", equipo, "fuera")
		end
		return
	end
	if type(atacante) ~= "table" or atacante.bando ~= 3 then
		return
	end
	if C.Robo and atacante.tipo == "tanque" and u.tipo == "tanque" and u.arma ~= atacante.arma and atacante.viva
		and rawget(Armas.PorId, u.arma) ~= nil then
		local parte = if atacante.vidaMax > 0 then atacante.vida / atacante.vidaMax else 1
		atacante.arma = u.arma
		atacante.vidaMax = Movimiento.Datos.tanque.Vida * Armas.PorId[u.arma].vida * C.Vida
		atacante.vida = atacante.vidaMax * parte
		atacante.cfg:SetAttribute("Arma", u.arma)
		atacante.cfg:SetAttribute("Vida", ceil(atacante.vida))
		atacante.cfg:SetAttribute("VidaMax", ceil(atacante.vidaMax))
		avisar("robo", atacante.cfg.Name, u.arma)
	end
	local m = misiones[actual]
	if Comodin.estado == "misiones" and m ~= nil and m.tipo == "derribos" then
		sumar(m, 1)
	end
end

-- Entering "robots": a wildcard still alive gets its missions and a zord at the centre.
function Comodin.empezarFinal()
	local u = unidad()
	if Comodin.estado ~= "vivo" or u == nil or not u.viva then
		Flotilla.quitar(3)
		if Comodin.estado == "vivo" then
			ponerEstado("fuera")
		end
		return
	end
	local primero = Comodin.azar:NextInteger(1, 2)
	local M = C.Misiones
	misiones = {
		{ tipo = "robot", bando = primero, meta = M.robot, hecho = 0 },
		{ tipo = "robot", bando = 3 - primero, meta = M.robot, hecho = 0 },
		{ tipo = "derribos", meta = M.derribos, hecho = 0 },
	}
	actual = 1
	u.tipo = "zord"
	u.objetivo = robotDe(primero)
	u.disfraz, u.disfrazado = 0, false
	u.cfg:SetAttribute("Disfraz", nil)
	Flotilla.reponer(u, CFrame.new(0, 0, 0))
	ponerEstado("misiones")
	publicarMision()
	avisar("comodin", 0, "misiones")
end

---------------------------------------------------------------------------------------------
-- Step

function Comodin.paso(_dt)
	-- The mission line shows only during the missions, whoever changed the state.
	if Comodin.estado ~= "misiones" and marcador and marcador:GetAttribute("ComodinMision") ~= nil then
		publicarMision()
	end
	local u = unidad()
	if u == nil then
		return
	end
	local p = Comodin.jugador
	if u.dueno ~= nil and (p == nil or p.Parent == nil or u.dueno ~= p) then
		Flotilla.ponerDueno(u, nil)
	end
	if u.disfrazado and ahora() >= (u.disfraz or 0) then
		u.disfrazado = false
	end
end

---------------------------------------------------------------------------------------------
-- Revenge

-- The fight ended with team `ganador` ahead: a wildcard that completed its missions takes the
-- losing robot. `preparar` clears the fight. True when the revenge starts.
function Comodin.revancha(ganador, preparar)
	local p = Comodin.jugador
	if Comodin.estado ~= "listo" or (ganador ~= 1 and ganador ~= 2) or p == nil or p.Parent == nil then
		return false
	end
	if type(preparar) == "function" then
		preparar()
	end
	local R = C.Revancha
	local perdedor = 3 - ganador
	local rp, rg = robotDe(perdedor), robotDe(ganador)
	rp.vida = R.vida * rp.vidaMax
	rg.vida = max(rg.vida, R.vida * rg.vidaMax)
	for _, r in { rp, rg } do
		r.tope = 0
		r.modelo:SetAttribute("Vida", ceil(r.vida))
	end
	rp.debil = R.pega
	rp.modelo:SetAttribute("Comodin", true)
	Flotilla.quitar(3)
	local crew = bandos[perdedor].tripulacion
	guardados = {}
	for _, rol in Config.Roles do
		guardados[rol.id] = crew.duenos[rol.id]
	end
	Comodin.robot = perdedor
	for _, rol in Config.Roles do
		if rol.id ~= "Capitan" then
			crew:dar(rol.id, p)
		end
	end
	misiones = {}
	actual = 0
	ponerEstado("revancha")
	publicarMision()
	avisar("comodin", perdedor, "revancha")
	return true
end

-- During the revenge: is this role of side b's robot played by a bot? nil when the normal
-- rule applies. The wildcard steers its robot; the rest of it plays by itself.
function Comodin.solo(b, rol)
	if Comodin.estado ~= "revancha" then
		return nil
	end
	local p = Comodin.jugador
	if b == Comodin.robot then
		return rol ~= "Piloto" or p == nil or p.Parent == nil
	end
	-- The seat the wildcard left in its own crew plays by itself too.
	local crew = bandos[b] and bandos[b].tripulacion
	if crew and p ~= nil and crew.duenos[rol] == p then
		return true
	end
	return nil
end

-- A request during the revenge. The wildcard's go to its robot; the losing crew only watches.
-- Returns handled and an optional notice.
function Comodin.pedirRevancha(b, persona, nombre, x, y, pedirPelea)
	if Comodin.estado ~= "revancha" or type(nombre) ~= "string" then
		return false
	end
	local r = Comodin.robot
	if persona == Comodin.jugador then
		if type(pedirPelea) == "function" then
			local hecho, aviso = pedirPelea(r, persona, nombre, x, y)
			if hecho then
				return true, aviso
			end
		end
		local accion = rawget(Mando.Acciones, nombre)
		if accion ~= nil then
			accion.hacer(robotDe(r), x, y)
		end
		return true
	end
	if b == r then
		if nombre == "mover" then
			return true
		end
		return true, "🃏 El comodín tomó su robot: miren la revancha"
	end
	return false
end

-- 3 when the wildcard's robot has more health, else the team ahead, 0 on equal health.
function Comodin.ganador()
	local r = Comodin.robot
	if Comodin.estado ~= "revancha" or r == nil then
		return nil
	end
	local suyo, otro = robotDe(r), robotDe(3 - r)
	if suyo.vida > otro.vida then
		marcador:SetAttribute("ComodinGano", Comodin.jugador and Comodin.jugador.UserId or 0)
		marcador:SetAttribute("ComodinGanoRobot", r)
		return 3
	elseif otro.vida > suyo.vida then
		return 3 - r
	end
	return 0
end

function Comodin.iniciar(lista, todos, tablero)
	bandos = lista
	avisar = todos or avisar
	marcador = tablero
	Flotilla.comodin = {
		persona = nil,
		derribo = Comodin.derribo,
		pedir = Comodin.pedir,
		pegaRobot = Comodin.pegaRobot,
		quitarDisfrazado = Comodin.quitarDisfrazado,
	}
	Comodin.limpiar(true)
end

return Comodin
