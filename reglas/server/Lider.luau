-- The leader's route through the fight: command ships, the arrival at the duel, the duel, the
-- scrapyard with its scrap robots, the prize weapon and the robot's head (eye beam, drones,
-- repairs with scrap, the prize weapon and the viruses on the bridge).
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Mando = require(Servidor:WaitForChild("Mando"))

local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Flotilla = opcional(Servidor, "Flotilla")
local Duelo = opcional(Servidor, "Duelo")

-- Calls m[f] when both exist. `f` is always a literal of this file.
local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local sqrt, sin, cos, min, max = math.sqrt, math.sin, math.cos, math.min, math.max

local Lider = {}

local azar = Random.new()
Lider.azar = azar

local bandos = {}
local avisar = function(...) end
local avisarA = function(...) end
local marcador = nil
local carpetaChatarra = nil
local pelea = {
	naves = function()
		return {}
	end,
	quitarNaves = function() end,
	crearNaves = function() end,
	ocupado = function()
		return false
	end,
}

local ORDEN = {}
local DESDE = {}
for i, e in Config.Ruta do
	ORDEN[e.id] = i
	DESDE[e.id] = e.desde
end

local ACCIONES = { "ojos", "drones", "repararChatarra", "armaLider" }

local function nuevoEquipo()
	return {
		entregada = 0,
		reserva = 0,
		arma = nil,
		listos = {},
		virus = {},
		aPie = nil,
		drones = 0,
		enjambre = 0,
		tuercas = nil,
		proximoVirus = math.huge,
	}
end

local estado = {
	etapa = nil,
	desde = 0, -- server time the stage began
	piezas = {}, -- { x, z, dorada, obj }
	proxima = 0,
	proximaDorada = 0,
	chatarreros = {}, -- side -> scrap robot vehicle
	equipos = { nuevoEquipo(), nuevoEquipo() },
}
Lider.estado = estado

local function ahora()
	return workspace:GetServerTimeNow()
end

function Lider.etapa()
	return estado.etapa
end

-- The duel and the scrapyard are over.
function Lider.cumplida()
	return estado.etapa ~= nil and ORDEN[estado.etapa] >= ORDEN.premio
end

local function ponerEtapa(id, atras)
	estado.etapa = id
	estado.desde = ahora() - (atras or 0)
	marcador:SetAttribute("Etapa", id)
	marcador:SetAttribute("EtapaDesde", estado.desde)
	avisar("etapa", id)
end

local function liderDe(b)
	for p, rol in b.tripulacion.puestos do
		if rol == "Capitan" and p.Parent ~= nil then
			return p
		end
	end
	return nil
end

local function robot(b)
	return bandos[b].robot
end

---------------------------------------------------------------------------------------------
-- Scrapyard

local function quitarPieza(i)
	local p = table.remove(estado.piezas, i)
	if p and p.obj then
		p.obj:Destroy()
	end
	return p
end

-- A piece at (x, z), pulled within the scrapyard's radius.
function Lider.pieza(x, z, dorada)
	local radio = Config.Chatarra.Radio
	local d = sqrt(x * x + z * z)
	if d > radio then
		x, z = x / d * radio, z / d * radio
	end
	local obj = Instance.new("Configuration")
	obj.Name = "Pieza"
	obj:SetAttribute("Lugar", Vector3.new(x, 0, z))
	obj:SetAttribute("Dorada", dorada == true)
	obj:SetAttribute("Forma", azar:NextInteger(1, 4))
	obj.Parent = carpetaChatarra
	local p = { x = x, z = z, dorada = dorada == true, obj = obj }
	table.insert(estado.piezas, p)
	return p
end

local function piezaAlAzar(dorada)
	local a = azar:NextNumber() * 2 * math.pi
	local d = 30 + sqrt(azar:NextNumber()) * (Config.Chatarra.Radio - 30)
	return Lider.pieza(cos(a) * d, sin(a) * d, dorada)
end

local function publicarEntregada(b)
	marcador:SetAttribute("Entregada" .. b, estado.equipos[b].entregada)
	robot(b).modelo:SetAttribute("Chatarra", estado.equipos[b].reserva)
end

-- Keeps a point inside the arena and within the scrapyard.
local function dentro(x, z)
	local radio = min(Config.Chatarra.Radio, Config.Arena.RadioGrande)
	local d = sqrt(x * x + z * z)
	if d > radio then
		return x / d * radio, z / d * radio
	end
	return x, z
end

local function crearChatarreros()
	for b = 1, 2 do
		local r = robot(b)
		local x, z = dentro(r.x - sin(r.giro) * 40, r.z - cos(r.giro) * 40)
		local lugar = CFrame.lookAt(Vector3.new(x, 0, z), Vector3.new(0, 0, 0))
		local u = llamar(Flotilla, "agregar", b, 1, "chatarrero", lugar)
		if u then
			u.chatarra = true
			u.lider = true
			u.carga = 0
			if u.cfg then
				u.cfg.Name = b .. "_chatarra"
				u.cfg:SetAttribute("Lider", true)
				u.cfg:SetAttribute("Chatarra", true)
				u.cfg:SetAttribute("Carga", 0)
			end
			llamar(Flotilla, "ponerDueno", u, liderDe(bandos[b]))
		end
		estado.chatarreros[b] = u
	end
end

local function quitarChatarreros()
	for b = 1, 2 do
		local u = estado.chatarreros[b]
		if u then
			llamar(Flotilla, "ponerDueno", u, nil)
			u.viva = false
			if u.cfg then
				u.cfg:Destroy()
			end
		end
		estado.chatarreros[b] = nil
	end
end

local function ponerCarga(u, n)
	u.carga = n
	if u.cfg then
		u.cfg:SetAttribute("Carga", n)
	end
end

-- One step of side b's scrap robot `u`: the magnet, pick-ups and the delivery.
function Lider.chatarrero(b, u, dt)
	local C = Config.Chatarra
	local t = ahora()
	local iman = (u.iman or 0) > t
	for _, p in estado.piezas do
		local dx, dz = u.x - p.x, u.z - p.z
		local d = sqrt(dx * dx + dz * dz)
		if iman and d <= C.Iman.alcance and d > 1 then
			local paso = min(d, 60 * dt)
			p.x += dx / d * paso
			p.z += dz / d * paso
			if p.obj then
				p.obj:SetAttribute("Lugar", Vector3.new(p.x, 0, p.z))
			end
		end
	end
	local carga = u.carga or 0
	local i = 1
	while i <= #estado.piezas do
		local p = estado.piezas[i]
		local dx, dz = u.x - p.x, u.z - p.z
		if carga < C.Carga and dx * dx + dz * dz <= C.Recoge * C.Recoge then
			quitarPieza(i)
			carga += if p.dorada then C.Dorada.vale else 1
			avisar("recoge", Vector3.new(p.x, 0, p.z), b, p.dorada)
		else
			i += 1
		end
	end
	ponerCarga(u, carga)
	local r = robot(b)
	local dx, dz = u.x - r.x, u.z - r.z
	if carga > 0 and dx * dx + dz * dz <= (C.Entrega * r.escala) ^ 2 then
		local e = estado.equipos[b]
		e.entregada += carga
		e.reserva += carga
		Mando.curar(r, C.Cura * carga * r.vidaMax)
		ponerCarga(u, 0)
		publicarEntregada(b)
		avisar("entrega", b, carga)
	end
end

-- Scrap robot buttons: "ataque" sparks, "especial" the magnet; others but "mover" and "impulso"
-- do nothing. True when handled here.
function Lider.vehiculo(u, nombre)
	if type(u) ~= "table" or not u.chatarra then
		return false
	end
	if nombre == "mover" or nombre == "impulso" then
		return false
	end
	local C = Config.Chatarra
	local t = ahora()
	local b = u.bando
	if nombre == "ataque" then
		if (u.listoChispa or 0) > t or (u.aturdido or 0) > t then
			return true
		end
		u.listoChispa = t + C.Chispa.recarga
		if u.cfg then
			u.cfg:SetAttribute("ListoChispa", u.listoChispa)
		end
		avisar("chispazo", b)
		local otro = estado.chatarreros[3 - (b or 1)]
		if otro and otro.viva ~= false and (Vector3.new(otro.x, 0, otro.z) - Vector3.new(u.x, 0, u.z)).Magnitude <= C.Chispa.alcance then
			local tira = min(otro.carga or 0, C.Chispa.tira)
			for _ = 1, tira do
				Lider.pieza(otro.x + azar:NextInteger(-14, 14), otro.z + azar:NextInteger(-14, 14), false)
			end
			ponerCarga(otro, (otro.carga or 0) - tira)
			otro.aturdido = t + C.Chispa.aturde
			if otro.cfg then
				otro.cfg:SetAttribute("Aturdido", otro.aturdido)
			end
			avisar("chispas", Vector3.new(otro.x, 0, otro.z))
		end
	elseif nombre == "especial" then
		if (u.listoIman or 0) > t then
			return true
		end
		u.listoIman = t + C.Iman.recarga
		u.iman = t + C.Iman.dura
		if u.cfg then
			u.cfg:SetAttribute("ListoIman", u.listoIman)
			u.cfg:SetAttribute("Iman", u.iman)
		end
		avisar("iman", b)
	end
	return true
end

-- The bot driving a scrap robot: the nearest piece (golden ones favoured) while there is room,
-- else home; sparks and magnet now and then.
local function botChatarrero(b, u)
	if u.dueno ~= nil then
		return
	end
	local C = Config.Chatarra
	local destino
	if (u.carga or 0) < C.Carga then
		local mejor = math.huge
		for _, p in estado.piezas do
			local d = (p.x - u.x) ^ 2 + (p.z - u.z) ^ 2 - (if p.dorada then 3000 else 0)
			if d < mejor then
				mejor, destino = d, Vector3.new(p.x, 0, p.z)
			end
		end
	end
	if destino == nil then
		local r = robot(b)
		destino = Vector3.new(r.x, 0, r.z)
	end
	local rumbo = math.atan2(-(destino.X - u.x), -(destino.Z - u.z))
	local falta = (rumbo - (u.giro or 0) + math.pi) % (2 * math.pi) - math.pi
	if math.abs(falta) > 1.4 then
		u.lado, u.avance = math.clamp(-falta * 2.5, -1, 1), 0.3
	else
		u.lado, u.avance = math.clamp(-falta, -1, 1), 1
	end
	local otro = estado.chatarreros[3 - b]
	local t = ahora()
	if otro and (u.listoChispa or 0) <= t and (otro.x - u.x) ^ 2 + (otro.z - u.z) ^ 2 <= C.Chispa.alcance ^ 2
		and azar:NextNumber() < 0.02 then
		Lider.vehiculo(u, "ataque")
	elseif (u.listoIman or 0) <= t and azar:NextNumber() < 0.01 then
		Lider.vehiculo(u, "especial")
	end
end

-- A giant punch landed on robot `r`: during the scrapyard it knocks pieces loose.
function Lider.golpe(r)
	if estado.etapa ~= "chatarra" or #estado.piezas >= Config.Chatarra.Maximo + 6 then
		return
	end
	for _ = 1, Config.Chatarra.Golpe do
		local a = azar:NextNumber() * 2 * math.pi
		local d = azar:NextInteger(10, 40)
		Lider.pieza(r.x + cos(a) * d, r.z + sin(a) * d, false)
	end
	avisar("escombros", Vector3.new(r.x, 40, r.z))
end

local function empezarChatarra()
	local C = Config.Chatarra
	for _ = 1, C.Inicio do
		piezaAlAzar(false)
	end
	crearChatarreros()
	local t = ahora()
	estado.proxima = t + C.Cada
	estado.proximaDorada = t + 4
	marcador:SetAttribute("Desguace", t + C.Dura)
end

local function sinPiezas()
	while #estado.piezas > 0 do
		quitarPieza(#estado.piezas)
	end
end

---------------------------------------------------------------------------------------------
-- Prize and head

local function publicarListo(b, nombre)
	robot(b).modelo:SetAttribute("Listo_" .. nombre, estado.equipos[b].listos[nombre])
end

-- The team that delivered more wins a random leader weapon, usable in 3 s.
local function darPremio()
	local e1, e2 = estado.equipos[1], estado.equipos[2]
	local g = if e1.entregada > e2.entregada then 1 elseif e2.entregada > e1.entregada then 2 else azar:NextInteger(1, 2)
	local arma = Config.ArmasLider[azar:NextInteger(1, #Config.ArmasLider)]
	local e = estado.equipos[g]
	e.arma = arma
	e.listos.armaLider = ahora() + 3
	robot(g).modelo:SetAttribute("ArmaLider", arma.id)
	publicarListo(g, "armaLider")
	avisar("armaLider", g, arma.id)
	return g
end

local function empezarCabeza()
	local t = ahora()
	for b = 1, 2 do
		local e = estado.equipos[b]
		e.proximoVirus = t + 8
		for _, nombre in { "ojos", "drones", "repararChatarra" } do
			e.listos[nombre] = t + 2
			publicarListo(b, nombre)
		end
	end
end

-- Prize weapon id -> its effect (side b's robot r on rival).
local EFECTOS_ARMA = {
	iman = function(b, r, rival, arma)
		Mando.herir(rival, r, arma.dano)
		Mando.efecto(rival, "aturdido", arma.aturde)
		local d = Mando.distancia(r, rival)
		local tira = min(40, d - (Config.Robot.Separacion + 10) * r.escala)
		if tira > 0 and d > 1e-6 then
			rival.x -= (rival.x - r.x) / d * tira
			rival.z -= (rival.z - r.z) / d * tira
		end
	end,
	tuercas = function(b, r, rival, arma)
		estado.equipos[b].tuercas = { quedan = arma.golpes, proximo = ahora() + 0.4, dano = arma.dano }
	end,
	prensa = function(b, r, rival, arma)
		Mando.herir(rival, r, arma.dano)
		local peor
		for _, p in Config.Partes do
			if not rival.rotas[p.id] and (peor == nil or rival.partes[p.id] < rival.partes[peor]) then
				peor = p.id
			end
		end
		if peor and Mando.averiar(rival, peor, arma.parte) then
			avisar("rota", rival.numero, peor)
		end
	end,
	enjambre = function(b, r, rival, arma)
		estado.equipos[b].enjambre = ahora() + arma.dura
	end,
	escudo = function(b, r, rival, arma)
		Mando.efecto(r, "coraza", arma.dura)
	end,
	reciclador = function(b, r, rival, arma)
		local hecho = Mando.herir(rival, r, arma.dano)
		Mando.curar(r, hecho)
	end,
}

-- Head action id -> { reload (side) , do it (side) → notice when refused }.
local CABEZA = {
	ojos = {
		recarga = function()
			return Config.Cabeza.Ojos.recarga
		end,
		hacer = function(b, r, rival)
			Mando.herir(rival, r, Config.Cabeza.Ojos.dano)
			Mando.efecto(rival, "aturdido", Config.Cabeza.Ojos.aturde)
			avisar("ojos", b)
		end,
	},
	drones = {
		recarga = function()
			return Config.Cabeza.Drones.recarga
		end,
		hacer = function(b)
			estado.equipos[b].drones = ahora() + Config.Cabeza.Drones.dura
			avisar("drones", b, Config.Cabeza.Drones.dura)
		end,
	},
	repararChatarra = {
		recarga = function()
			return Config.Cabeza.Reparar.recarga
		end,
		hacer = function(b, r)
			local R = Config.Cabeza.Reparar
			local e = estado.equipos[b]
			if e.reserva < R.gasta then
				return "Falta chatarra: junta más en el desguace"
			end
			e.reserva -= R.gasta
			publicarEntregada(b)
			Mando.curar(r, R.cura * r.vidaMax)
			Mando.reparar(r, R.parte)
			avisar("reparado", Vector3.new(r.x, 60 * r.escala, r.z))
		end,
	},
	armaLider = {
		recarga = function(b)
			local arma = estado.equipos[b].arma
			return arma and arma.recarga or 0
		end,
		hacer = function(b, r, rival)
			local arma = estado.equipos[b].arma
			if arma == nil then
				return "Tu equipo no ganó el arma especial"
			end
			avisar("usaArmaLider", b, arma.id)
			local efecto = rawget(EFECTOS_ARMA, arma.id)
			if efecto then
				efecto(b, r, rival, arma)
			end
		end,
	},
}

-- A head action of side b. Returns the notice when it is refused with one.
function Lider.accion(b, nombre)
	local accion = rawget(CABEZA, nombre)
	if accion == nil or bandos[b] == nil then
		return nil
	end
	if estado.etapa ~= "cabeza" then
		return "Eso se usa al final, desde la cabeza del robot"
	end
	if nombre == "armaLider" and estado.equipos[b].arma == nil then
		return "Tu equipo no ganó el arma especial"
	end
	local e = estado.equipos[b]
	local t = ahora()
	if (e.listos[nombre] or math.huge) > t then
		return nil
	end
	local r = robot(b)
	local aviso = accion.hacer(b, r, r.rival)
	if aviso then
		return aviso
	end
	e.listos[nombre] = t + accion.recarga(b)
	publicarListo(b, nombre)
	return nil
end

local function pasoArmas(b, dt)
	local e = estado.equipos[b]
	local r = robot(b)
	local rival = r.rival
	local t = ahora()
	if e.drones > t then
		Mando.herir(rival, r, Config.Cabeza.Drones.dano * dt)
	end
	if e.enjambre > t and e.arma then
		Mando.herir(rival, r, (e.arma.dano or 0) * dt)
	end
	local tu = e.tuercas
	if tu and t >= tu.proximo then
		tu.quedan -= 1
		tu.proximo = t + 0.45
		Mando.herir(rival, r, tu.dano)
		avisar("tuerca", Vector3.new(rival.x + azar:NextInteger(-20, 20), 90 * rival.escala, rival.z + azar:NextInteger(-20, 20)))
		if tu.quedan <= 0 then
			e.tuercas = nil
		end
	end
end

---------------------------------------------------------------------------------------------
-- Bridge viruses and standing up

local function centroPuente(b)
	return bandos[b].nave.base.Position
end

local function asientoLider(b)
	return bandos[b].nave.asientos.Capitan
end

local function humanoide(p)
	local c = p.Character
	return c and c:FindFirstChildOfClass("Humanoid")
end

local function publicarVirus(b)
	local n = #estado.equipos[b].virus
	local r = robot(b)
	r.modelo:SetAttribute("Virus", n)
	r.debil = max(0.4, 1 - Config.Cabeza.Virus.frena * n)
end

local function ponerEnPie(b, p)
	local crew = bandos[b].tripulacion
	local e = estado.equipos[b]
	local asiento = asientoLider(b)
	e.aPie = p
	crew.fuera[p] = true
	asiento.Disabled = true
	if asiento.Occupant ~= nil then
		asiento:Levantar()
	end
	local centro = centroPuente(b)
	p:SetAttribute("APie", centro)
	task.delay(0.1, function()
		if e.aPie ~= p then
			return
		end
		local c = p.Character
		local raiz = c and c:FindFirstChild("HumanoidRootPart")
		if raiz then
			raiz.CFrame = bandos[b].nave.base * CFrame.new(0, 4, 6)
		end
	end)
end

local function sentarDeNuevo(b)
	local e = estado.equipos[b]
	local p = e.aPie
	if p == nil then
		return
	end
	e.aPie = nil
	local crew = bandos[b].tripulacion
	local asiento = asientoLider(b)
	p:SetAttribute("APie", nil)
	asiento.Disabled = false
	local h = humanoide(p)
	if p.Parent ~= nil and h ~= nil and h.Health > 0 and asiento.Occupant == nil then
		asiento:Sit(h)
	end
	task.delay(0.4, function()
		if e.aPie ~= p then
			crew.fuera[p] = nil
		end
	end)
end

local function quitarVirus(b, i)
	local e = estado.equipos[b]
	local v = table.remove(e.virus, i)
	if v == nil then
		return
	end
	local lugar = v.parte.Position
	v.parte:Destroy()
	avisar("virus", lugar, b)
	e.proximoVirus = ahora() + Config.Cabeza.Virus.cada
	publicarVirus(b)
end

local function sinVirus(b)
	local e = estado.equipos[b]
	for _, v in e.virus do
		v.parte:Destroy()
	end
	table.clear(e.virus)
end

-- A person leads from the bridge: seated (not on the duel nor in a vehicle) or standing.
local function personaDirige(b)
	local e = estado.equipos[b]
	if e.aPie ~= nil then
		return e.aPie
	end
	local p = liderDe(bandos[b])
	if p == nil or pelea.ocupado(p) then
		return nil
	end
	return p
end

local function pasoVirus(b)
	local V = Config.Cabeza.Virus
	local e = estado.equipos[b]
	local t = ahora()
	if #e.virus == 0 and t >= e.proximoVirus then
		local base = bandos[b].nave.base
		for n = 1, V.cuantos do
			local a = azar:NextNumber() * 2 * math.pi
			local d = 8 + azar:NextNumber() * 14
			local bola = Instance.new("Part")
			bola.Name = "VirusPuente"
			bola.Shape = Enum.PartType.Ball
			bola.Size = Vector3.new(3.2, 3.2, 3.2)
			bola.Material = Enum.Material.Neon
			bola.Color = Color3.fromRGB(80, 255, 90)
			bola.Anchored = true
			bola.CanCollide = false
			bola.CFrame = base * CFrame.new(cos(a) * d, 3, sin(a) * d)
			bola.Parent = bandos[b].nave.modelo
			table.insert(e.virus, { parte = bola, nace = t, numero = n })
		end
		e.proximoVirus = t + V.cada
		publicarVirus(b)
		avisar("virusPuente", b)
	end
	if #e.virus == 0 then
		return
	end
	local persona = personaDirige(b)
	if persona == nil then
		-- A bot leader clears the i-th virus of the wave once it is older than bot x i seconds.
		for i = #e.virus, 1, -1 do
			if t - e.virus[i].nace > V.bot * e.virus[i].numero then
				quitarVirus(b, i)
			end
		end
	elseif e.aPie ~= nil then
		local c = e.aPie.Character
		local raiz = c and c:FindFirstChild("HumanoidRootPart")
		if raiz then
			for i = #e.virus, 1, -1 do
				if (e.virus[i].parte.Position - raiz.Position).Magnitude <= V.toca then
					quitarVirus(b, i)
				end
			end
		end
		if #e.virus == 0 then
			sentarDeNuevo(b)
		end
	end
end

local function botCabeza(b, dt)
	if personaDirige(b) ~= nil or azar:NextNumber() >= 0.25 * dt then
		return
	end
	local e = estado.equipos[b]
	local r = robot(b)
	local t = ahora()
	local function listo(nombre)
		return (e.listos[nombre] or math.huge) <= t
	end
	if listo("ojos") then
		Lider.accion(b, "ojos")
	elseif listo("drones") then
		Lider.accion(b, "drones")
	elseif e.arma and listo("armaLider") then
		Lider.accion(b, "armaLider")
	elseif listo("repararChatarra") and e.reserva >= Config.Cabeza.Reparar.gasta and r.vida < 0.8 * r.vidaMax then
		Lider.accion(b, "repararChatarra")
	end
end

---------------------------------------------------------------------------------------------
-- Requests

-- Only from the person seated as leader (or standing on the bridge). Returns handled, notice.
function Lider.pedir(b, persona, nombre)
	local equipo = bandos[b]
	if equipo == nil or type(nombre) ~= "string" then
		return false
	end
	local e = estado.equipos[b]
	local esLider = equipo.tripulacion:esLider(persona)
	if nombre == "quitarVirus" then
		if esLider then
			if estado.etapa == "cabeza" and #e.virus > 0 and e.aPie == nil then
				ponerEnPie(b, persona)
			elseif e.aPie == nil then
				return true, "No hay virus en el puente"
			end
		end
		return true
	elseif nombre == "volverSilla" then
		if esLider and e.aPie == persona then
			sentarDeNuevo(b)
		end
		return true
	elseif rawget(CABEZA, nombre) ~= nil then
		if esLider then
			return true, Lider.accion(b, nombre)
		end
		return true
	end
	return false
end

-- On the route away from the seat: standing on the bridge.
function Lider.ocupado(persona)
	for b = 1, 2 do
		if estado.equipos[b].aPie == persona then
			return true
		end
	end
	return false
end

---------------------------------------------------------------------------------------------
-- Stages

local function llegar(atras)
	ponerEtapa("llegada", atras)
	local t = ahora()
	for b, u in pelea.naves() do
		llamar(Flotilla, "ponerDueno", u, nil)
		if not u.viva then
			llamar(Flotilla, "reponer", u, CFrame.new(u.x or 0, u.y or Config.Caza.Altura, u.z or 0))
			u.vida = 1
		end
		local muelle = llamar(Duelo, "muelle", b)
		if muelle then
			u.rumbo = { desde = Vector3.new(u.x, u.y or 0, u.z), hacia = muelle, mira = Config.Duelo.Centro, inicio = t, dura = 3.4 }
		end
	end
	marcador:SetAttribute("Llegada", ahora() - (atras or 0) + 4)
end

local function irChatarra()
	pelea.quitarNaves()
	ponerEtapa("chatarra")
	empezarChatarra()
end

local function empezarDuelo()
	marcador:SetAttribute("Llegada", nil)
	local empezo = llamar(Duelo, "empezar", function(p)
		local u = llamar(Flotilla, "de", p)
		return u ~= nil and u.viva and not u.lider
	end)
	if empezo then
		ponerEtapa("duelo")
		avisar("duelo")
	else
		irChatarra()
	end
end

local function terminarDuelo(ganador)
	llamar(Duelo, "terminar")
	avisar("finDuelo", ganador)
	local P = Config.Duelo.Premio
	if ganador == 1 or ganador == 2 then
		local r = robot(ganador)
		Mando.curar(r, P.vida * r.vidaMax)
		Mando.cargarTodas(r, 100)
		Mando.efecto(r, "premio", P.segundos)
	end
	irChatarra()
end

-- One step of the route; t = seconds since the fight began. Returns whether the clock stands still.
function Lider.paso(dt, t)
	local etapa = estado.etapa
	if etapa == nil then
		return false
	end
	local s = ahora() - estado.desde
	if etapa == "naves" then
		if t >= DESDE.llegada then
			llegar()
		end
	elseif etapa == "llegada" then
		if s >= 4 then
			empezarDuelo()
		end
	elseif etapa == "duelo" then
		local ganador = llamar(Duelo, "paso", dt)
		if ganador ~= nil then
			terminarDuelo(ganador)
		end
	elseif etapa == "chatarra" then
		local C = Config.Chatarra
		local ya = ahora()
		if ya >= estado.proxima then
			estado.proxima = ya + C.Cada
			if #estado.piezas < C.Maximo then
				piezaAlAzar(false)
			end
		end
		if ya >= estado.proximaDorada then
			estado.proximaDorada = ya + C.Dorada.cada
			piezaAlAzar(true)
		end
		for b = 1, 2 do
			local u = estado.chatarreros[b]
			if u and u.viva ~= false then
				botChatarrero(b, u)
				Lider.chatarrero(b, u, dt)
			end
		end
		if s >= C.Dura then
			sinPiezas()
			quitarChatarreros()
			marcador:SetAttribute("Desguace", nil)
			ponerEtapa("premio")
			darPremio()
		end
	elseif etapa == "premio" then
		if s >= 4 then
			ponerEtapa("cabeza")
			empezarCabeza()
		end
	elseif etapa == "cabeza" then
		for b = 1, 2 do
			pasoVirus(b)
			botCabeza(b, dt)
			pasoArmas(b, dt)
		end
	end
	return estado.etapa == "llegada" or estado.etapa == "duelo"
end

function Lider.empezar()
	estado.equipos = { nuevoEquipo(), nuevoEquipo() }
	for b = 1, 2 do
		publicarEntregada(b)
	end
	ponerEtapa("naves")
end

local function terminarDueloEnCurso()
	if Duelo ~= nil and Duelo.activo then
		llamar(Duelo, "terminar")
	end
end

-- Debug jumps, once the match is in "robots".
function Lider.saltar(destino)
	if estado.etapa == nil then
		return
	end
	terminarDueloEnCurso()
	marcador:SetAttribute("Llegada", nil)
	if destino == "llegada" then
		llegar()
	elseif destino == "duelo" then
		llegar(4)
	else
		pelea.quitarNaves()
		sinPiezas()
		quitarChatarreros()
		marcador:SetAttribute("Desguace", nil)
		if destino == "chatarra" then
			ponerEtapa("chatarra")
			empezarChatarra()
		elseif destino == "premio" or destino == "cabeza" then
			ponerEtapa("premio", if destino == "cabeza" then 4 else 0)
			darPremio()
		else
			ponerEtapa("naves")
			pelea.crearNaves()
		end
	end
end

function Lider.limpiar()
	terminarDueloEnCurso()
	sinPiezas()
	quitarChatarreros()
	for b = 1, 2 do
		if bandos[b] then
			sentarDeNuevo(b)
			sinVirus(b)
			local r = robot(b)
			r.debil = 1
			for _, nombre in { "ArmaLider", "Chatarra", "Virus" } do
				r.modelo:SetAttribute(nombre, nil)
			end
			for _, nombre in ACCIONES do
				r.modelo:SetAttribute("Listo_" .. nombre, nil)
			end
		end
	end
	estado.equipos = { nuevoEquipo(), nuevoEquipo() }
	estado.etapa = nil
	if marcador then
		for _, nombre in { "Etapa", "EtapaDesde", "Llegada", "Desguace", "Entregada1", "Entregada2" } do
			marcador:SetAttribute(nombre, nil)
		end
	end
end

function Lider.iniciar(lista, todos, uno, tablero, ganchos)
	bandos = lista
	avisar = todos or avisar
	avisarA = uno or avisarA
	marcador = tablero
	pelea = ganchos or pelea
	carpetaChatarra = marcador:FindFirstChild("Chatarra")
	if carpetaChatarra == nil then
		carpetaChatarra = Instance.new("Folder")
		carpetaChatarra.Name = "Chatarra"
		carpetaChatarra.Parent = marcador
	end
	llamar(Duelo, "iniciar", bandos, avisar, marcador)
end

return Lider
