-- The final fight around the two robots: blows and missiles that land, role abilities, loot,
-- the arsenal of the zords' weapons, the decoupling, the command ships and the minimum health
-- that keeps both robots standing until the leader's route and both decouplings are over.
-- Requests are data: names reach an effect only through the tables below.
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Mando = require(Servidor:WaitForChild("Mando"))
local Tecnicas = require(Servidor:WaitForChild("Tecnicas"))
local Pilotos = require(Servidor:WaitForChild("Pilotos"))
local Lider = require(Servidor:WaitForChild("Lider"))

-- Modules of later stages; until they exist their part of the fight does nothing.
local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Flotilla = opcional(Servidor, "Flotilla")
local Comodin = opcional(Servidor, "Comodin")
local Duelo = opcional(Servidor, "Duelo")
local Armas = opcional(Compartido, "Armas")

-- Calls m[f] when both exist. `f` is always a literal of this file.
local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local sqrt, sin, cos = math.sqrt, math.sin, math.cos

local Pelea = {}

-- Every draw of the fight goes through Pelea.azar, so a test can seed it.
Pelea.azar = Random.new()

local bandos = {}
local avisar = function(...) end
local avisarA = function(...) end
local marcador = nil
local carpetaBotin = nil

local estado = {
	activo = false,
	inicio = 0,
	t = 0, -- seconds of fight
	proximoBotin = 0,
	botin = {}, -- { x, z, tipo (Config.Botin record), vence, obj }
	barriles = {}, -- public objects
	proximoBarril = 0,
	arsenal = { {}, {} }, -- per side: { arma, dueno, listo }
	desacople = { { fase = "no", desde = 0 }, { fase = "no", desde = 0 } },
	primero = nil, -- side that got the first chance
	liderFuera = { true, true },
	naves = {}, -- side -> command ship (a vehicle of Flotilla)
	caida = {}, -- side -> time the command ship died
	misiles = {}, -- missiles this module flies while no vehicle module does
}
Pelea.estado = estado

local function ahora()
	return workspace:GetServerTimeNow()
end

local function esRol(v)
	return type(v) == "string" and rawget(Config.RolPorId, v) ~= nil
end

local function rivalDe(b)
	return bandos[3 - b.numero]
end

local function formato(r)
	return Config.Formatos[r.formato] or Config.Formatos[4]
end

local function fraccion(r)
	return if r.vidaMax > 0 then r.vida / r.vidaMax else 0
end

local function unidades(lado)
	local todas = Flotilla and Flotilla.unidades
	return type(todas) == "table" and type(todas[lado]) == "table" and todas[lado] or {}
end

local function vehiculoDe(persona)
	local u = llamar(Flotilla, "de", persona)
	if u ~= nil and u.viva then
		return u
	end
	return nil
end

local function duela(persona)
	return Duelo ~= nil and Duelo.activo == true and llamar(Duelo, "participa", persona) == true
end

-- Busy: driving a vehicle, duelling or away on the leader's route.
local function ocupado(persona)
	return vehiculoDe(persona) ~= nil or duela(persona) or Lider.ocupado(persona) == true
end
Pelea.ocupado = ocupado

local function liderDe(b)
	for p, rol in b.tripulacion.puestos do
		if rol == "Capitan" and p.Parent ~= nil then
			return p
		end
	end
	return nil
end

---------------------------------------------------------------------------------------------
-- Missiles

-- The missile's ground position of its target robot, at 66 x scale high.
local function puntoRobot(r)
	return Vector3.new(r.x, 66 * r.escala, r.z)
end

-- Turns `dir` toward `quiere` by at most `paso` radians; both unit vectors.
local function girarHacia(dir, quiere, paso)
	local c = math.clamp(dir:Dot(quiere), -1, 1)
	local angulo = math.acos(c)
	if angulo <= paso or angulo < 1e-6 then
		return quiere
	end
	local f = paso / angulo
	local v = dir * (1 - f) + quiere * f
	local largo = v.Magnitude
	return if largo > 1e-6 then v / largo else dir
end

-- A missile leaves robot r's launchers; the parity of its number in the salvo picks the launcher
-- and the target: even ones go for the nearest visible rival vehicle when there is one.
function Pelea.lanzar(r, rival, numero)
	local par = numero % 2 == 0
	local s = r.escala
	local lugar = CFrame.new(r.x, 0, r.z) * CFrame.Angles(0, r.giro, 0)
	local salida = lugar * Vector3.new((if par then -16 else 16) * s, 98 * s, -2)
	local dir = Vector3.new(-sin(r.giro) * cos(0.35), sin(0.35), -cos(r.giro) * cos(0.35))
	local m = {
		bando = r.numero,
		atacante = r,
		p = salida,
		dir = dir,
		velocidad = 120,
		giro = 2.6,
		dano = Config.Robot.DanoMisil,
		nace = ahora(),
	}
	local blanco = nil
	if par then
		local metas = {}
		for _, lado in { 3 - r.numero, 3 } do
			for _, u in unidades(lado) do
				if u.viva and not u.disfrazado then
					table.insert(metas, u)
				end
			end
		end
		metas = llamar(Comodin, "quitarDisfrazado", metas) or metas
		local mejor = math.huge
		for _, u in metas do
			local d = (u.x - r.x) ^ 2 + (u.z - r.z) ^ 2
			if d < mejor then
				blanco, mejor = u, d
			end
		end
	end
	if blanco then
		m.unidad = blanco
	elseif rival then
		local desvia = rival.zelan.desvia
		if desvia and Pelea.azar:NextNumber() < desvia then
			-- Turned away: it flies on untargeted, 0.5 rad off to a side.
			local giro = r.giro + (if Pelea.azar:NextNumber() < 0.5 then 0.5 else -0.5)
			m.dir = Vector3.new(-sin(giro) * cos(0.35), sin(0.35), -cos(giro) * cos(0.35))
			m.desviado = true
		else
			m.robot = rival
		end
	end
	if Flotilla ~= nil and type(Flotilla.lanzar) == "function" then
		Flotilla.lanzar(m)
	else
		table.insert(estado.misiles, m)
	end
	return m
end

local VIDA_MISIL = 6

-- Flies this module's missiles: homing at the turn rate, landing within reach of the target.
local function volarMisiles(dt, t)
	local lista = estado.misiles
	local i = 1
	while i <= #lista do
		local m = lista[i]
		local meta = nil
		if m.robot then
			meta = puntoRobot(m.robot)
		elseif m.unidad and m.unidad.viva then
			meta = Vector3.new(m.unidad.x, m.unidad.y or 6, m.unidad.z)
		end
		if meta then
			local falta = meta - m.p
			local d = falta.Magnitude
			if d > 1e-6 then
				m.dir = girarHacia(m.dir, falta / d, m.giro * dt)
			end
		end
		m.p += m.dir * m.velocidad * dt
		local fuera = t - m.nace > VIDA_MISIL or m.p.Y < 0
		local pega = false
		if meta then
			local alcance = if m.robot then 14 * m.robot.escala else 8
			pega = (meta - m.p).Magnitude <= alcance
		end
		if pega then
			if m.robot then
				Mando.herir(m.robot, m.atacante, m.dano)
			elseif Flotilla ~= nil then
				llamar(Flotilla, "herir", m.unidad, nil, m.dano, m.bando)
			end
			avisar("impacto", 0, m.p, 22)
		end
		if pega or fuera then
			table.remove(lista, i)
		else
			i += 1
		end
	end
end

---------------------------------------------------------------------------------------------
-- Abilities

local function salvaSiPuede(r, n)
	if not r.rotas.lanzadores then
		Mando.salva(r, n)
	end
end

-- Role id -> effect of its ability on robot r (rival r.rival).
local HABILIDADES = {
	Capitan = function(r)
		for _, rol in Config.Roles do
			if rol.id ~= "Capitan" then
				Mando.cargar(r, rol.id, 35)
			end
		end
		Mando.efecto(r, "fijado", 8)
	end,
	Piloto = function(r)
		r.impulso = ahora() + 0.8
		r.vImpulso = 95
		r.embiste = true
	end,
	Combate = function(r)
		r.gancho = true
	end,
	Misiles = function(r)
		Mando.salva(r, 16)
	end,
	Escudos = function(r)
		Mando.efecto(r, "espejo", 5)
	end,
	Ingenieria = function(r)
		Mando.efecto(r, "sobrecarga", 10)
	end,
	Sensores = function(r)
		Mando.efecto(r, "interferido")
		if r.rival then
			Mando.efecto(r.rival, "marcado", 8)
		end
	end,
	Reparacion = function(r)
		Mando.reparar(r, 0, true)
		Mando.curar(r, r.vidaMax * 0.08)
	end,
}

function Pelea.habilidad(b, rol)
	local equipo = bandos[b]
	local hacer = esRol(rol) and rawget(HABILIDADES, rol)
	if equipo == nil or not hacer then
		return false
	end
	local r = equipo.robot
	if (r.carga[rol] or 0) < 100 or Mando.con(r, "aturdido") then
		return false
	end
	if (rol == "Misiles" and r.rotas.lanzadores) or (rol == "Piloto" and r.rotas.piernas) then
		return false
	end
	Mando.cargar(r, rol, -100)
	avisar("habilidad", b, rol)
	hacer(r)
	return true
end

---------------------------------------------------------------------------------------------
-- Loot

local EFECTOS_BOTIN = {
	espada = function(r)
		Mando.efecto(r, "espada", 16)
	end,
	cohetes = function(r)
		salvaSiPuede(r, 2 * Config.Robot.Salva)
	end,
	propulsores = function(r)
		Mando.efecto(r, "propulsores", 18)
		Mando.cargar(r, "Piloto", 100)
	end,
	nucleo = function(r)
		Mando.cargarTodas(r, 50)
	end,
	coraza = function(r)
		r.bateria = 100
		Mando.efecto(r, "coraza", 16)
	end,
	piezas = function(r)
		Mando.reparar(r, 0, true)
		Mando.curar(r, r.vidaMax * 0.07)
	end,
}

local function quitarBotin(i)
	local cosa = table.remove(estado.botin, i)
	if cosa and cosa.obj then
		cosa.obj:Destroy()
	end
	return cosa
end

-- Drops a loot of kind `tipo` (a Config.Botin record, random when none) between the robots.
function Pelea.soltarBotin(tipo)
	local r1, r2 = bandos[1].robot, bandos[2].robot
	local mx, mz = (r1.x + r2.x) / 2, (r1.z + r2.z) / 2
	local dx, dz = r2.x - r1.x, r2.z - r1.z
	local d = sqrt(dx * dx + dz * dz)
	local px, pz = 1, 0
	if d > 1e-6 then
		px, pz = -dz / d, dx / d
	end
	local lado = Pelea.azar:NextInteger(-90, 90)
	local x, z = mx + px * lado, mz + pz * lado
	local radio = sqrt(x * x + z * z)
	if radio > 230 then
		x, z = x / radio * 230, z / radio * 230
	end
	tipo = tipo or Config.Botin[Pelea.azar:NextInteger(1, #Config.Botin)]
	local obj = Instance.new("Configuration")
	obj.Name = tipo.id
	obj:SetAttribute("Tipo", tipo.id)
	obj:SetAttribute("Lugar", Vector3.new(x, 0, z))
	obj.Parent = carpetaBotin
	local cosa = { x = x, z = z, tipo = tipo, vence = estado.t + Config.BotinDura, obj = obj }
	table.insert(estado.botin, cosa)
	avisar("cae", Vector3.new(x, 0, z), tipo.id)
	return cosa
end

-- The first loot within reach of side b's robot that role `rol` may pick up.
function Pelea.agarrar(b, rol)
	local equipo = bandos[b]
	if equipo == nil or not esRol(rol) then
		return false
	end
	local r = equipo.robot
	local alcance = Config.BotinAlcance * r.escala
	for i, cosa in estado.botin do
		local dx, dz = cosa.x - r.x, cosa.z - r.z
		if cosa.tipo.rol == rol and dx * dx + dz * dz <= alcance * alcance then
			quitarBotin(i)
			local efecto = rawget(EFECTOS_BOTIN, cosa.tipo.id)
			if efecto then
				efecto(r)
			end
			avisar("agarra", Vector3.new(cosa.x, 6, cosa.z), b, cosa.tipo.id)
			return true
		end
	end
	return false
end

local function pasoBotin()
	local t = estado.t
	if t >= estado.proximoBotin then
		estado.proximoBotin = t + Pelea.azar:NextInteger(Config.BotinCada[1], Config.BotinCada[2])
		if #estado.botin < Config.BotinMaximo then
			Pelea.soltarBotin()
		end
	end
	local i = 1
	while i <= #estado.botin do
		if t >= estado.botin[i].vence then
			quitarBotin(i)
		else
			i += 1
		end
	end
end

---------------------------------------------------------------------------------------------
-- Arsenal

local function armaDe(id)
	local lista = Armas and Armas.PorId
	local arma = type(lista) == "table" and rawget(lista, id) or nil
	return if type(arma) == "table" and type(arma.robot) == "table" then arma else nil
end

local function publicarArsenal(b)
	local ids = {}
	for _, e in estado.arsenal[b] do
		table.insert(ids, e.arma)
	end
	bandos[b].robot.modelo:SetAttribute("Arsenal", table.concat(ids, ","))
end

local function publicarDueno(b, e)
	if e.dueno then
		local m = bandos[b].robot.modelo
		m:SetAttribute("Arma_" .. e.dueno.UserId, e.arma)
		m:SetAttribute("ArmaLista_" .. e.dueno.UserId, e.listo)
	end
end

-- Weapon id -> its effect on the robots (r fires at rival).
local EFECTOS_ARMA = {
	sierra = function(r, rival)
		local id = if Pelea.azar:NextNumber() < 0.5 then "brazoI" else "brazoD"
		if Mando.averiar(rival, id, 50) then
			avisar("rota", rival.numero, id)
		end
	end,
	picos = function(r)
		Mando.efecto(r, "espinas", 8)
	end,
	fuego = function(r, rival)
		Mando.efecto(rival, "ardiendo", 8)
	end,
	martillo = function(r, rival)
		Mando.efecto(rival, "aturdido", 1.3)
	end,
	volteador = function(r, rival)
		Tecnicas.empujar(r, rival, 130)
		Mando.efecto(rival, "aturdido", 0.7)
	end,
	tesla = function(r, rival)
		rival.bateria = 0
		rival.modelo:SetAttribute("Escudo", false)
		Mando.efecto(rival, "interferido", 4)
	end,
	misiles = function(r)
		salvaSiPuede(r, 8)
	end,
	laser = function() end,
}

-- Fires arsenal entry `e` of side b. True when it fired.
local function disparar(b, e)
	local equipo = bandos[b]
	local r = equipo.robot
	local rival = r.rival
	local arma = armaDe(e.arma)
	local t = ahora()
	if arma == nil or rival == nil or t < e.listo or Mando.con(r, "aturdido") then
		return false
	end
	if arma.robot.cerca and Mando.distancia(r, rival) > (Config.Robot.Alcance + 10) * r.escala then
		return false
	end
	e.listo = t + (Armas.RecargaRobot or 22)
	publicarDueno(b, e)
	Mando.herir(rival, r, arma.robot.dano or 0, e.arma == "laser")
	local efecto = rawget(EFECTOS_ARMA, e.arma)
	if efecto then
		efecto(r, rival)
	end
	avisar("arsenal", b, arma.numero or 0)
	return true
end

-- "armaRobot": the person's own entry, else the first one left without a seated owner.
function Pelea.armaRobot(b, persona)
	local lista = estado.arsenal[b]
	if lista == nil then
		return false
	end
	local crew = bandos[b].tripulacion
	local propia = nil
	for _, e in lista do
		if e.dueno == persona then
			propia = e
			break
		end
	end
	if propia == nil then
		for _, e in lista do
			if e.dueno == nil or crew.puestos[e.dueno] == nil then
				e.dueno = persona
				propia = e
				publicarDueno(b, e)
				break
			end
		end
	end
	return propia ~= nil and disparar(b, propia)
end

-- At the fusion: one entry per vehicle of the team, in vehicle order.
function Pelea.armar(b)
	local lista = {}
	for _, u in unidades(b) do
		if type(u.arma) == "string" then
			table.insert(lista, { arma = u.arma, dueno = u.dueno, listo = 0 })
		end
	end
	estado.arsenal[b] = lista
	if bandos[b] then
		publicarArsenal(b)
		for _, e in lista do
			publicarDueno(b, e)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Robots

local function automatico(b, rol)
	local revancha = Comodin ~= nil and Comodin.estado == "revancha"
	if revancha then
		local s = llamar(Comodin, "solo", b.numero, rol)
		if s ~= nil then
			return s
		end
	end
	local quien = b.tripulacion.duenos[rol]
	return quien == nil or ocupado(quien)
end

function Pelea.solo(b, rol)
	local equipo = bandos[b]
	return equipo ~= nil and automatico(equipo, rol)
end

local function pedirBot(b)
	return function(nombre, rol)
		if nombre == "habilidad" then
			Pelea.habilidad(b.numero, rol)
		elseif nombre == "agarrar" then
			Pelea.agarrar(b.numero, rol)
		elseif nombre == "desacoplar" and rol == "Capitan" then
			Pelea.desacoplar(b.numero)
		end
	end
end

-- A resolved punch of r: events, vehicles hit, the blow on the rival and its extras.
local function aplicarGolpe(b, r, rival, golpe, conDano)
	local ataque = golpe.ataque
	if ataque.tiros then
		avisar("balas", b.numero, golpe.lado, ataque.tiros, golpe.conecta)
	end
	if ataque.jala then
		avisar("gancho", b.numero, golpe.conecta)
	end
	if not conDano then
		return
	end
	local s = r.escala
	for _, lado in { 3 - b.numero, 3 } do
		for _, u in unidades(lado) do
			if u.viva and (u.y or 0) < 115 * s then
				local dx, dz = u.x - r.x, u.z - r.z
				local d = sqrt(dx * dx + dz * dz)
				local rumbo = math.atan2(-dx, -dz)
				local falta = math.abs((rumbo - r.giro + math.pi) % (2 * math.pi) - math.pi)
				if d <= 62 * s and falta <= 0.9 then
					llamar(Flotilla, "herir", u, nil, Config.Desacople.GolpeRobot, b.numero)
				end
			end
		end
	end
	if not golpe.conecta then
		return
	end
	Mando.herir(rival, r, golpe.dano)
	Lider.golpe(rival)
	if not ataque.tiros and Mando.con(rival, "espinas") then
		Mando.herir(r, rival, golpe.dano * 0.5)
	end
	if golpe.demoledor then
		Mando.efecto(rival, "aturdido", 1.8)
	end
	Tecnicas.conectar(r, rival, golpe)
end

local function embestida(r, rival, t)
	if not r.embiste then
		return
	end
	if r.impulso == nil or t >= r.impulso then
		r.embiste = nil
		return
	end
	if Mando.distancia(r, rival) <= (Config.Robot.Separacion + 6) * r.escala then
		r.embiste = nil
		r.impulso = nil
		Mando.herir(rival, r, 70)
		Mando.efecto(rival, "aturdido", 0.9)
		local x = rival.x + (r.x - rival.x) * 0.4
		local z = rival.z + (r.z - rival.z) * 0.4
		avisar("impacto", 0, Vector3.new(x, 60, z), 40)
	end
end

local function arder(r, rival, dt)
	if not Mando.con(r, "ardiendo") then
		r.pulso = 0
		return
	end
	r.pulso += dt
	while r.pulso >= 0.5 do
		r.pulso -= 0.5
		Mando.herir(r, rival, 5)
	end
end

local function arsenalBot(b, dt)
	local crew = b.tripulacion
	for _, e in estado.arsenal[b.numero] or {} do
		local d = e.dueno
		local sinDueno = d == nil or crew.puestos[d] == nil or vehiculoDe(d) ~= nil or duela(d)
		if sinDueno and Pelea.azar:NextNumber() < 0.12 * dt then
			disparar(b.numero, e)
		end
	end
end

-- Moves both robots. With damage: bots, blows, missiles, burning, arsenal, charges; without
-- (practice) they only walk and punch the air.
function Pelea.robots(dt, conDano)
	local t = ahora()
	local resultados = {}
	for i, b in bandos do
		local r = b.robot
		if conDano then
			Pilotos.robot(r, r.rival, function(rol)
				return automatico(b, rol)
			end, pedirBot(b), t, dt)
		end
		local golpe, misil = Mando.avanzar(r, r.rival, dt)
		resultados[i] = { golpe, misil }
	end
	for _, b in bandos do
		Tecnicas.paso(b.robot, b.robot.rival)
	end
	for i, b in bandos do
		local r, rival = b.robot, b.robot.rival
		local golpe, misil = resultados[i][1], resultados[i][2]
		if golpe then
			aplicarGolpe(b, r, rival, golpe, conDano)
		end
		if conDano then
			if misil then
				Pelea.lanzar(r, rival, misil)
			end
			arder(r, rival, dt)
			arsenalBot(b, dt)
			embestida(r, rival, t)
			for _, rol in Config.Roles do
				Mando.cargar(r, rol.id, 100 / rol.carga * dt)
			end
		end
	end
	if conDano then
		volarMisiles(dt, t)
	end
end

---------------------------------------------------------------------------------------------
-- Decoupling

local function ponerFase(b, fase)
	local d = estado.desacople[b]
	d.fase = fase
	d.desde = estado.t
	bandos[b].robot.modelo:SetAttribute("Desacople", fase)
end

-- Who leaves: every seated member but the leader and whoever holds "Piloto", unless that person
-- is the only one seated.
function Pelea.quienesSalen(b)
	local crew = bandos[b].tripulacion
	local sentados = crew:sentados()
	local lista = {}
	for _, p in sentados do
		if not crew:esLider(p) and (crew.duenos.Piloto ~= p or #sentados == 1) then
			table.insert(lista, p)
		end
	end
	return lista
end

local TIPOS = { "caza", "tanque", "zord" }

local function barril(angulo)
	local obj = Instance.new("Configuration")
	obj.Name = "barril"
	obj:SetAttribute("Tipo", "barril")
	obj:SetAttribute("Lugar", Vector3.new(cos(angulo) * 200, 0, sin(angulo) * 200))
	obj.Parent = carpetaBotin
	table.insert(estado.barriles, obj)
	if Flotilla ~= nil and type(Flotilla.barriles) == "table" then
		table.insert(Flotilla.barriles, obj)
	end
end

local function sinBarriles()
	for _, obj in estado.barriles do
		obj:Destroy()
	end
	table.clear(estado.barriles)
	if Flotilla ~= nil and type(Flotilla.barriles) == "table" then
		table.clear(Flotilla.barriles)
	end
end

local function ponerDueno(u, persona)
	llamar(Flotilla, "ponerDueno", u, persona)
end

-- A vehicle for side b standing `lejos` from its robot at heading + `desvio`, facing the robot's
-- heading; ships start at their flying height.
local function sacar(b, rol, tipo, lejos, desvio, arma)
	local r = bandos[b].robot
	local g = r.giro + desvio
	local alto = if tipo == "caza" then Config.Caza.Altura else 0
	local lugar = CFrame.new(r.x - sin(g) * lejos, alto, r.z - cos(g) * lejos) * CFrame.Angles(0, r.giro, 0)
	return llamar(Flotilla, "agregar", b, rol, tipo, lugar, arma)
end

-- The leader's "desacoplar", the bot captain or the timeout. True when the vehicles left.
function Pelea.desacoplar(b)
	local d = estado.desacople[b]
	local otro = estado.desacople[3 - b]
	if not estado.activo or d == nil or d.fase ~= "listo" or otro.fase == "fuera" or (Duelo ~= nil and Duelo.activo) then
		return false
	end
	local r = bandos[b].robot
	local f = formato(r)
	local gente = Pelea.quienesSalen(b)
	local arsenal = estado.arsenal[b]
	local grupos = f.zords
	local primero = if f.fuera == 1 then Pelea.azar:NextInteger(1, 3) else 1
	local usados = {}
	for i = 1, f.fuera do
		local tipo = TIPOS[(primero + i - 2) % 3 + 1]
		local grupo = grupos[(i - 1) % #grupos + 1]
		local rol = Config.RolPorId[grupo[1]].numero
		usados[rol] = true
		local entrada = arsenal[i] or arsenal[1]
		local u = sacar(b, rol, tipo, 42, (i - (f.fuera + 1) / 2) * 0.6, entrada and entrada.arma)
		if u then
			if type(u.vidaMax) == "number" then
				u.vidaMax *= f.blindaje
				u.vida = u.vidaMax
			end
			ponerDueno(u, gente[i])
		end
	end
	-- Extra bot ships: escorts for this side, defence for the other, on roles not yet in use.
	for _, c in { { b, f.escoltas }, { 3 - b, f.defensa } } do
		local lado, cuantas = c[1], c[2]
		local libres = if lado == b then usados else {}
		local puestas = 0
		for rol = 8, 1, -1 do
			if puestas >= cuantas then
				break
			end
			if not libres[rol] then
				puestas += 1
				sacar(lado, rol, "caza", 46, (rol - 4.5) * 0.7)
			end
		end
	end
	for i = 1, Config.Desacople.Barriles do
		barril((i - 1) / Config.Desacople.Barriles * 2 * math.pi)
	end
	estado.proximoBarril = estado.t + Config.Desacople.BarrilCada
	ponerFase(b, "fuera")
	avisar("desacople", b)
	return true
end

local function esFija(u)
	return u.chatarra or (u.lider and u.tipo == "caza")
end

local function volver(b)
	for lado = 1, 2 do
		llamar(Flotilla, "quitar", lado, esFija)
	end
	sinBarriles()
	ponerFase(b, "usado")
	avisar("vuelven", b)
end

local function pasoDesacople()
	local t = estado.t
	local D = Config.Desacople
	local ds = estado.desacople
	local r1, r2 = bandos[1].robot, bandos[2].robot
	local f1, f2 = fraccion(r1), fraccion(r2)

	-- 1. First chance.
	if estado.primero == nil and t >= D.Desde and (math.abs(f1 - f2) >= D.Diferencia or t >= D.Seguro) then
		local b = if f1 < f2 then 1 elseif f2 < f1 then 2 else Pelea.azar:NextInteger(1, 2)
		estado.primero = b
		ponerFase(b, "listo")
		avisar("chance", b)
	end
	-- 2. Second chance.
	local p = estado.primero
	if p ~= nil and ds[3 - p].fase == "no" then
		local otro = 3 - p
		local fp, fo = fraccion(bandos[p].robot), fraccion(bandos[otro].robot)
		if (ds[p].fase == "usado" and t - ds[p].desde >= D.Segundo) or fo < D.Apuro or fp < D.Apuro - 0.1 then
			ponerFase(otro, "listo")
			avisar("chance", otro)
		end
	end
	for b = 1, 2 do
		local d = ds[b]
		-- 3. Waiting too long decouples by itself.
		if d.fase == "listo" and t - d.desde >= D.Espera then
			Pelea.desacoplar(b)
		end
		-- 4. Out: barrels, vehicles to bots, and the return.
		if d.fase == "fuera" then
			if t >= estado.proximoBarril then
				estado.proximoBarril = t + D.BarrilCada
				-- Barrels picked up by ships are gone from the field.
				for i = #estado.barriles, 1, -1 do
					if estado.barriles[i].Parent == nil then
						table.remove(estado.barriles, i)
					end
				end
				if #estado.barriles < D.Barriles then
					barril(Pelea.azar:NextNumber() * 2 * math.pi)
				end
			end
			local vivas = 0
			for lado = 1, 2 do
				local crew = bandos[lado].tripulacion
				for _, u in unidades(lado) do
					if not esFija(u) then
						if u.dueno ~= nil and (not u.viva or crew.puestos[u.dueno] == nil) then
							ponerDueno(u, nil)
						end
						if lado == b and u.viva then
							vivas += 1
						end
					end
				end
			end
			if vivas == 0 or t - d.desde >= D.Dura then
				volver(b)
			end
		end
	end
end

---------------------------------------------------------------------------------------------
-- Command ships

local function lugarNave(b)
	local r = bandos[b].robot
	return CFrame.new(r.x - sin(r.giro) * 60, Config.Caza.Altura, r.z - cos(r.giro) * 60) * CFrame.Angles(0, r.giro, 0)
end

local function crearNave(b)
	local u = sacar(b, 1, "caza", 60, 0)
	if u then
		u.lider = true
		if u.cfg then
			u.cfg.Name = b .. "_lider"
		end
	end
	estado.naves[b] = u
	return u
end

local function quitarNaves()
	for b = 1, 2 do
		local u = estado.naves[b]
		if u then
			ponerDueno(u, nil)
			u.viva = false
			if u.cfg then
				u.cfg:Destroy()
			end
		end
		estado.naves[b] = nil
		estado.caida[b] = nil
	end
end

-- Stage "naves" only: the leader drives the ship when present, wanting out and not duelling.
local function pasoNave(b)
	local u = estado.naves[b.numero]
	if u == nil or Lider.etapa() ~= "naves" then
		return
	end
	local t = ahora()
	if not u.viva then
		local cayo = estado.caida[b.numero]
		if cayo == nil then
			estado.caida[b.numero] = t
		elseif t - cayo >= Config.Lider.Nave.vuelve then
			estado.caida[b.numero] = nil
			llamar(Flotilla, "reponer", u, lugarNave(b.numero))
		end
		return
	end
	local lider = liderDe(b)
	local quiere = lider ~= nil and estado.liderFuera[b.numero] and not duela(lider)
	if quiere and u.dueno ~= lider then
		ponerDueno(u, lider)
	elseif not quiere and u.dueno ~= nil then
		ponerDueno(u, nil)
	end
end

---------------------------------------------------------------------------------------------
-- Requests

-- "subir" from the seat.
local function subir(b, persona)
	local equipo = bandos[b]
	local crew = equipo.tripulacion
	if crew.puestos[persona] == nil then
		return true
	end
	if crew:esLider(persona) then
		estado.liderFuera[b] = true
		if Lider.etapa() ~= "naves" then
			return true, "Tu nave de mando ya no sale: sigue tu ruta de líder"
		end
		local u = estado.naves[b]
		if u == nil or not u.viva then
			return true, "Tu nave de mando vuelve en unos segundos"
		end
		ponerDueno(u, persona)
		return true
	end
	for _, u in unidades(b) do
		if u.viva and u.dueno == nil and not u.lider and not u.chatarra then
			ponerDueno(u, persona)
			return true
		end
	end
	return true, "No hay naves libres"
end

-- A driver's "otraNave" and "subir" in the fight. True when handled here.
function Pelea.cambiarNave(b, persona, nombre, u)
	if type(u) ~= "table" or (nombre ~= "otraNave" and nombre ~= "subir") then
		return false
	end
	if u.chatarra then
		return true
	end
	if u == estado.naves[b] then
		if nombre == "subir" then
			estado.liderFuera[b] = false
			ponerDueno(u, nil)
			return true
		end
		return false
	end
	if nombre == "subir" then
		ponerDueno(u, nil)
		return true
	end
	local lista = unidades(b)
	local actual = table.find(lista, u) or 0
	for k = 1, #lista do
		local v = lista[(actual + k - 1) % #lista + 1]
		if v ~= u and v.viva and v.dueno == nil and not v.lider and not v.chatarra then
			ponerDueno(u, nil)
			ponerDueno(v, persona)
			return true
		end
	end
	return true
end

-- Requests without a vehicle. Returns handled and an optional notice.
function Pelea.pedir(b, persona, nombre, rol, extra)
	local equipo = bandos[b]
	if equipo == nil or type(nombre) ~= "string" then
		return false
	end
	if duela(persona) then
		if nombre == "empujar" then
			llamar(Duelo, "empujar", persona, avisarA)
		elseif nombre == "laser" and type(rol) == "number" and type(extra) == "number" then
			llamar(Duelo, "laser", persona, rol, extra)
		end
		return true
	end
	local hecho, aviso = Lider.pedir(b, persona, nombre)
	if hecho then
		return true, aviso
	end
	if nombre == "subir" then
		return subir(b, persona)
	elseif nombre == "armaRobot" then
		if equipo.tripulacion.puestos[persona] ~= nil then
			Pelea.armaRobot(b, persona)
		end
		return true
	end
	if nombre == "habilidad" or nombre == "agarrar" or nombre == "desacoplar" then
		if not esRol(rol) or not equipo.tripulacion:tiene(persona, rol) then
			return true
		end
		if nombre == "habilidad" then
			Pelea.habilidad(b, rol)
		elseif nombre == "agarrar" then
			Pelea.agarrar(b, rol)
		elseif rol == "Capitan" then
			Pelea.desacoplar(b)
		end
		return true
	end
	return false
end

---------------------------------------------------------------------------------------------
-- Lifecycle

-- Minimum health: nobody falls before the prize and both decouplings.
local function ponerTopes()
	local listo = Lider.cumplida() and estado.desacople[1].fase == "usado" and estado.desacople[2].fase == "usado"
	for _, b in bandos do
		local r = b.robot
		r.tope = if listo then 0 else Config.Desacople.Aguante * r.vidaMax
	end
end

function Pelea.empezar()
	estado.activo = true
	estado.inicio = ahora()
	estado.t = 0
	estado.proximoBotin = 8
	estado.primero = nil
	for b = 1, 2 do
		ponerFase(b, "no")
		estado.liderFuera[b] = true
	end
	for b = 1, 2 do
		crearNave(b)
	end
	ponerTopes()
	Lider.empezar()
	for _, b in bandos do
		pasoNave(b)
	end
end

-- One step of the fight. Returns whether the match clock must stand still.
function Pelea.paso(dt)
	if not estado.activo then
		Pelea.robots(dt, true)
		return false
	end
	estado.t += dt
	ponerTopes()
	for _, b in bandos do
		pasoNave(b)
		b.tripulacion:asegurarPiloto(ocupado)
	end
	Pelea.robots(dt, true)
	llamar(Flotilla, "paso", dt)
	pasoDesacople()
	pasoBotin()
	return Lider.paso(dt, estado.t) == true
end

-- The wildcard's revenge: the robots fight; the route and the loot stay away.
function Pelea.revancha(dt)
	for _, b in bandos do
		b.robot.tope = 0
	end
	Pelea.robots(dt, true)
	llamar(Flotilla, "paso", dt)
end

function Pelea.limpiar()
	Lider.limpiar()
	while #estado.botin > 0 do
		quitarBotin(#estado.botin)
	end
	sinBarriles()
	table.clear(estado.misiles)
	quitarNaves()
	estado.activo = false
	estado.primero = nil
	for b = 1, 2 do
		estado.desacople[b].fase = "no"
	end
end

function Pelea.iniciar(lista, todos, uno, tablero)
	bandos = lista
	avisar = todos or avisar
	avisarA = uno or avisarA
	marcador = tablero
	-- The technique hook belongs to the fight: the robot's "tecnica" action starts it.
	Mando.alTecnica = Tecnicas.usar
	carpetaBotin = marcador:FindFirstChild("Botin")
	if carpetaBotin == nil then
		carpetaBotin = Instance.new("Folder")
		carpetaBotin.Name = "Botin"
		carpetaBotin.Parent = marcador
	end
	Lider.iniciar(bandos, avisar, avisarA, marcador, {
		naves = function()
			return estado.naves
		end,
		quitarNaves = quitarNaves,
		crearNaves = function()
			for b = 1, 2 do
				if estado.naves[b] == nil then
					crearNave(b)
				end
			end
		end,
		ocupado = ocupado,
	})
end

return Pelea
