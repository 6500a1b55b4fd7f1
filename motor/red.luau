-- Replication between a room's world and each player's world. The server numbers the objects
-- of the replicated tree, records every birth, move, change, destruction and remote event of a
-- step and packs them into one batch; the client applies batches to its own world and packs
-- its requests (remote events, prompts, standing up, the walking body) for the server.
--
-- Everything read from the network is hostile: every read is bounds-checked, counts are capped
-- by the bytes that are really there, nesting is limited, and a bad batch raises an error the
-- host reports instead of stopping the world.
local pack, unpack, byte, sub = string.pack, string.unpack, string.byte, string.sub
local concat, tcreate, tclear, tunpack = table.concat, table.create, table.clear, table.unpack
local rawget, rawset, next, type, tostring, getmetatable, setmetatable, pcall, error, select =
	rawget, rawset, next, type, tostring, getmetatable, setmetatable, pcall, error, select
local vec, magnitud = vector.create, vector.magnitude
local abs, huge = math.abs, math.huge

local R = {}

-- Record kinds (their byte).
local K_N, K_P, K_A, K_H, K_D, K_E, K_T = 78, 80, 65, 72, 68, 69, 84
local K_F, K_G, K_L, K_C = 70, 71, 76, 67

-- Value tags.
local V_NIL, V_FALSO, V_CIERTO, V_NUMERO, V_TEXTO = 0, 1, 2, 3, 4
local V_VECTOR, V_MARCO, V_COLOR, V_OBJETO, V_ENUM, V_TABLA = 5, 6, 7, 8, 9, 10

local MAX_NOMBRE = 255 -- names travel with a u8 length
local MAX_ARGUMENTOS = 255 -- u8 count
local MAX_ENTRADAS = 65535 -- u16 counts: properties, attributes, table entries
local MAX_HONDO = 32 -- tables inside tables
local MAX_PENDIENTES = 5000
local PRIMER_ID = 7
local RADIO_A_PIE = 28 -- the walking area's force field is 27.5 studs

-- Never replicated: the parent travels structurally; the rest is engine state of one side.
local SIN = {
	Parent = true,
	muerto = true,
	suena = true,
	vuelta = true,
	ruta = true,
	AbsoluteSize = true,
	CurrentCamera = true,
	LocalPlayer = true,
}

local SERVICIOS = { "Workspace", "ReplicatedStorage", "Players", "Teams", "Lighting" }

local W -- the world, from iniciar
local modo -- "servidor" or "cliente"
local CF, C3, I -- metatables of this world's CFrame, Color3 and instances
local geo
local porRed = {}
R.porRed = porRed
local raices = {} -- the five services
local campos -- the engine's own instance fields, never properties

local function esObjeto(v): boolean
	return type(v) == "table" and getmetatable(v) == I
end

local function corto(s: string): string
	if #s > MAX_NOMBRE then
		return sub(s, 1, MAX_NOMBRE)
	end
	return s
end

local function finito(n: number): boolean
	return n == n and n < huge and n > -huge
end

---------------------------------------------------------------------------------------------
-- Values

-- Set when an instance without an id was written as 0: a property that names an object not
-- replicated yet must travel again once that object has its id.
local faltoId = false
local enCurso = {} -- tables being written, so that a table inside itself ends as nil

local function poner(v: any, hondo: number): string
	local t = type(v)
	if t == "nil" then
		return "\0"
	elseif t == "boolean" then
		return if v then "\2" else "\1"
	elseif t == "number" then
		return pack("<Bd", V_NUMERO, v)
	elseif t == "string" then
		return pack("<Bs4", V_TEXTO, v)
	elseif t == "vector" then
		return pack("<Bfff", V_VECTOR, v.x, v.y, v.z)
	elseif t ~= "table" then
		return "\0" -- functions, coroutines, buffers, userdata
	end
	local mt = getmetatable(v)
	if mt == CF then
		local p, x, y, z = v.p, v.x, v.y, v.z
		return pack("<Bffffffffffff", V_MARCO, p.x, p.y, p.z, x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z)
	elseif mt == C3 then
		return pack("<Bfff", V_COLOR, v.R, v.G, v.B)
	elseif mt == I then
		local id = rawget(v, "red")
		if not id then
			faltoId = true
			id = 0
		end
		return pack("<BI4", V_OBJETO, id)
	end
	local tipo, nombre = rawget(v, "EnumType"), rawget(v, "Name")
	if tipo ~= nil and nombre ~= nil then
		return pack("<Bs1s1", V_ENUM, corto(tostring(tipo)), corto(tostring(nombre)))
	end
	if hondo >= MAX_HONDO or enCurso[v] then
		return "\0"
	end
	enCurso[v] = true
	local partes = {}
	local n = 0
	local k, x = next(v)
	while k ~= nil and n < MAX_ENTRADAS do
		n += 1
		partes[n] = poner(k, hondo + 1) .. poner(x, hondo + 1)
		k, x = next(v, k)
	end
	enCurso[v] = nil
	return pack("<BI2", V_TABLA, n) .. concat(partes)
end

-- One value as bytes: the tag, then its payload.
function R.poner(v: any): string
	tclear(enCurso)
	return poner(v, 0)
end

local function cortado()
	error("lote de red cortado", 0)
end

-- Placeholder of an object the reader does not know yet: its only field is the id.
local FALTA = {}

-- Reads one value of s at i, with `fin` the last byte that belongs to the batch; returns the
-- value and the position after it. An unknown object is nil, or a placeholder when `falta`
-- allows one (only at the top, where it can be assigned later).
local function sacar(s: string, i: number, fin: number, hondo: number, falta: boolean): (any, number)
	if i > fin then
		cortado()
	end
	local tag = byte(s, i)
	i += 1
	if tag == V_NIL then
		return nil, i
	elseif tag == V_FALSO then
		return false, i
	elseif tag == V_CIERTO then
		return true, i
	elseif tag == V_NUMERO then
		if i + 7 > fin then
			cortado()
		end
		return (unpack("<d", s, i)), i + 8
	elseif tag == V_TEXTO then
		if i + 3 > fin then
			cortado()
		end
		local n = unpack("<I4", s, i)
		i += 4
		if i + n - 1 > fin then
			cortado()
		end
		return sub(s, i, i + n - 1), i + n
	elseif tag == V_VECTOR then
		if i + 11 > fin then
			cortado()
		end
		local x, y, z = unpack("<fff", s, i)
		return vec(x, y, z), i + 12
	elseif tag == V_MARCO then
		if i + 47 > fin then
			cortado()
		end
		local px, py, pz, xx, xy, xz, yx, yy, yz, zx, zy, zz = unpack("<ffffffffffff", s, i)
		return geo.CFrame.fromMatrix(vec(px, py, pz), vec(xx, xy, xz), vec(yx, yy, yz), vec(zx, zy, zz)), i + 48
	elseif tag == V_COLOR then
		if i + 11 > fin then
			cortado()
		end
		local r, g, b = unpack("<fff", s, i)
		return geo.Color3.new(r, g, b), i + 12
	elseif tag == V_OBJETO then
		if i + 3 > fin then
			cortado()
		end
		local id = unpack("<I4", s, i)
		i += 4
		if id == 0 then
			return nil, i
		end
		local o = porRed[id]
		if o then
			return o, i
		end
		if falta and hondo == 0 then
			return setmetatable({ falta = id }, FALTA), i
		end
		return nil, i
	elseif tag == V_ENUM then
		if i > fin then
			cortado()
		end
		local n = byte(s, i)
		if i + n > fin then
			cortado()
		end
		local tipo = sub(s, i + 1, i + n)
		i += n + 1
		if i > fin then
			cortado()
		end
		n = byte(s, i)
		if i + n > fin then
			cortado()
		end
		local nombre = sub(s, i + 1, i + n)
		i += n + 1
		if modo == "servidor" then
			-- A client may only name items the server already has: each new name would stay
			-- in the enumeration tables for the life of the room.
			local items = rawget(W.Enum, tipo)
			return if items then rawget(items, nombre) else nil, i
		end
		return W.Enum[tipo][nombre], i
	elseif tag == V_TABLA then
		if hondo >= MAX_HONDO then
			error("dato de red demasiado hondo", 0)
		end
		if i + 1 > fin then
			cortado()
		end
		local n = unpack("<I2", s, i)
		i += 2
		-- Each entry takes at least two bytes: a count the batch cannot hold is a lie.
		if i + 2 * n - 1 > fin then
			cortado()
		end
		local t = {}
		for _ = 1, n do
			local k, x
			k, i = sacar(s, i, fin, hondo + 1, false)
			x, i = sacar(s, i, fin, hondo + 1, false)
			-- A nil or NaN key cannot be stored.
			if k ~= nil and k == k then
				rawset(t, k, x)
			end
		end
		return t, i
	end
	error("dato de red desconocido: " .. tostring(tag), 0)
end

-- One value from s at i (1 by default): the value and the position after it.
function R.sacar(s: string, i: number?): (any, number)
	return sacar(s, i or 1, #s, 0, false)
end

local function nombreEn(s: string, i: number, fin: number): (string, number)
	if i > fin then
		cortado()
	end
	local n = byte(s, i)
	if i + n > fin then
		cortado()
	end
	return sub(s, i + 1, i + n), i + n + 1
end

---------------------------------------------------------------------------------------------
-- Server: recording a step

local siguiente = PRIMER_ID
local estructura = {} -- N, H and D records in the order they happened
local cambiados = {} -- objects changed this step, in the order of their first change
local clavesDe = {} -- object -> { lista = keys in order, hay = set }
local comunes = {} -- FireAllClients records
local personales = {} -- UserId -> that person's FireClient records
local marcarFaltas = true -- N records of a step mark references still without an id

local function idDe(o): number
	return if o then rawget(o, "red") or 0 else 0
end

local function anotarCambio(s, k: string)
	local c = clavesDe[s]
	if not c then
		c = { lista = {}, hay = {} }
		clavesDe[s] = c
		cambiados[#cambiados + 1] = s
	end
	if not c.hay[k] then
		c.hay[k] = true
		c.lista[#c.lista + 1] = k
	end
end

-- The N record of s with everything it holds now.
local function registroN(s): string
	local props = {}
	local np = 0
	local pr = s.pr
	local k, v = next(pr)
	while k ~= nil do
		if np < MAX_ENTRADAS and type(k) == "string" and not SIN[k] and type(v) ~= "function" then
			faltoId = false
			local cod = poner(v, 0)
			if faltoId and marcarFaltas then
				anotarCambio(s, k)
			end
			np += 1
			props[np] = pack("<s1", corto(k)) .. cod
		end
		k, v = next(pr, k)
	end
	local ats = {}
	local na = 0
	local at = s.at
	k, v = next(at)
	while k ~= nil do
		if na < MAX_ENTRADAS and type(k) == "string" then
			faltoId = false
			local cod = poner(v, 0)
			if faltoId and marcarFaltas then
				anotarCambio(s, "@" .. k)
			end
			na += 1
			ats[na] = pack("<s1", corto(k)) .. cod
		end
		k, v = next(at, k)
	end
	tclear(enCurso)
	return pack("<BI4s1I4I2", K_N, rawget(s, "red"), corto(s.clase), idDe(pr.Parent), np)
		.. concat(props)
		.. pack("<I2", na)
		.. concat(ats)
end

-- Whether s lies in the replicated tree: walking up, a service comes before any object that
-- keeps itself or its children out.
local function enArbol(s): boolean
	local o = s
	while true do
		if rawget(o, "noRed") then
			return false
		end
		if raices[o] then
			return true
		end
		local p = o.pr.Parent
		if p == nil or rawget(p, "noRedHijos") then
			return false
		end
		o = p
	end
end

-- s enters the replicated tree: a new id and its N record, or an H record when it had one;
-- then its children, so that a subtree moved back in is whole again on the clients.
local function entrar(s)
	local id = rawget(s, "red")
	if id then
		if not raices[s] then
			estructura[#estructura + 1] = pack("<BI4I4", K_H, id, idDe(s.pr.Parent))
		end
	else
		id = siguiente
		siguiente += 1
		s.red = id
		porRed[id] = s
		estructura[#estructura + 1] = registroN(s)
	end
	if not rawget(s, "noRedHijos") then
		local hijos = s.hijos
		for i = 1, #hijos do
			local c = hijos[i]
			if not rawget(c, "noRed") and not rawget(c, "redMuerto") then
				entrar(c)
			end
		end
	end
end

local function alPadre(s, _p)
	if raices[s] or rawget(s, "noRed") or rawget(s, "redMuerto") or s.pr.muerto then
		return
	end
	if enArbol(s) then
		entrar(s)
	elseif rawget(s, "red") then
		-- Left the tree: the clients keep it, unparented.
		estructura[#estructura + 1] = pack("<BI4I4", K_H, s.red, 0)
	end
end

local function alCambio(s, k)
	if type(k) ~= "string" or SIN[k] or rawget(s, "redMuerto") then
		return
	end
	anotarCambio(s, k)
end

local function alDestruir(s)
	local id = rawget(s, "red")
	if not id or rawget(s, "redMuerto") or raices[s] then
		return
	end
	s.redMuerto = true
	if porRed[id] == s then
		porRed[id] = nil
	end
	-- One D for the root of a destroyed subtree: the clients remove everything below it.
	local p = s.pr.Parent
	if not (p and rawget(p, "redMuerto")) then
		estructura[#estructura + 1] = pack("<BI4", K_D, id)
	end
end

-- Ids for everything in the tree below o that has none, without records.
local function numerar(o)
	if rawget(o, "noRedHijos") then
		return
	end
	local hijos = o.hijos
	for i = 1, #hijos do
		local c = hijos[i]
		if not rawget(c, "noRed") and not rawget(c, "redMuerto") then
			if not rawget(c, "red") then
				c.red = siguiente
				porRed[siguiente] = c
				siguiente += 1
			end
			numerar(c)
		end
	end
end

local function vaciarColas()
	tclear(estructura)
	tclear(cambiados)
	tclear(clavesDe)
	tclear(comunes)
	tclear(personales)
end

function R.numerarTodo()
	for id = 1, #SERVICIOS do
		numerar(porRed[id])
	end
	vaciarColas()
end

function R.foto(): string
	marcarFaltas = false
	local partes = { pack("<Bd", K_T, W.reloj) }
	-- The services and the "Shared" folder come too: what the rules set on them while they
	-- built the world (the lighting) reaches the client only here.
	local function recorrer(o)
		partes[#partes + 1] = registroN(o)
		if rawget(o, "noRedHijos") then
			return
		end
		local hijos = o.hijos
		for i = 1, #hijos do
			local c = hijos[i]
			if rawget(c, "red") and not rawget(c, "noRed") and not rawget(c, "redMuerto") then
				recorrer(c)
			end
		end
	end
	for id = 1, #SERVICIOS do
		recorrer(porRed[id])
	end
	marcarFaltas = true
	return concat(partes)
end

local function registroE(id: number, ...): string
	local n = select("#", ...)
	if n > MAX_ARGUMENTOS then
		n = MAX_ARGUMENTOS
	end
	tclear(enCurso)
	local partes = tcreate(n + 1)
	partes[1] = pack("<BI4B", K_E, id, n)
	for a = 1, n do
		partes[a + 1] = poner((select(a, ...)), 0)
	end
	return concat(partes)
end

function R.aClientes(remoto, jugador, ...)
	if modo ~= "servidor" or not esObjeto(remoto) then
		return
	end
	local id = rawget(remoto, "red")
	if not id then
		return
	end
	if jugador == nil then
		comunes[#comunes + 1] = registroE(id, ...)
		return
	end
	if not esObjeto(jugador) then
		return
	end
	local uid = jugador.pr.UserId
	if uid == nil or uid ~= uid then
		return
	end
	local lista = personales[uid]
	if not lista then
		lista = {}
		personales[uid] = lista
	end
	lista[#lista + 1] = registroE(id, ...)
end

function R.volcarServidor(): (string, { [number]: string })
	if modo ~= "servidor" then
		return "", {}
	end
	local partes = { pack("<Bd", K_T, W.reloj) }
	for i = 1, #estructura do
		partes[#partes + 1] = estructura[i]
	end
	-- Each changed key once, with the value it has now.
	for i = 1, #cambiados do
		local s = cambiados[i]
		local id = rawget(s, "red")
		if id and not rawget(s, "redMuerto") then
			local lista = clavesDe[s].lista
			for j = 1, #lista do
				local k = lista[j]
				if byte(k, 1) == 64 then -- "@"
					local nombre = sub(k, 2)
					tclear(enCurso)
					partes[#partes + 1] = pack("<BI4s1", K_A, id, corto(nombre)) .. poner(s.at[nombre], 0)
				else
					local v = s.pr[k]
					if type(v) ~= "function" then
						tclear(enCurso)
						partes[#partes + 1] = pack("<BI4s1", K_P, id, corto(k)) .. poner(v, 0)
					end
				end
			end
		end
	end
	-- Last, so that every object the events name already exists on the client.
	for i = 1, #comunes do
		partes[#partes + 1] = comunes[i]
	end
	local porPersona = {}
	for uid, lista in personales do
		porPersona[uid] = concat(lista)
	end
	vaciarColas()
	return concat(partes), porPersona
end

---------------------------------------------------------------------------------------------
-- Server: a player's requests

-- The centre of the area where j walks (the duel, or its ship's bridge), or nil.
local function centroAPie(j)
	local id = j.pr.UserId
	local partida = porRed[2]:FindFirstChild("Partida")
	if id ~= nil and partida and (partida:GetAttribute("Duelista1") == id or partida:GetAttribute("Duelista2") == id) then
		local cfg = W.compartido:FindFirstChild("Config")
		local ok, Config = pcall(W.requerir, cfg)
		local duelo = ok and type(Config) == "table" and Config.Duelo
		local centro = type(duelo) == "table" and duelo.Centro
		return if type(centro) == "vector" then centro else nil
	end
	local puente = j:GetAttribute("APie")
	return if type(puente) == "vector" then puente else nil
end

-- A frame a client may give its own body: finite numbers and unit, square axes.
local function marcoSano(m): boolean
	local p, x, y, z = m.p, m.x, m.y, m.z
	for _, v in { p, x, y, z } do
		if not (finito(v.x) and finito(v.y) and finito(v.z)) then
			return false
		end
	end
	local d = vector.dot
	return abs(d(x, x) - 1) < 1e-3 and abs(d(y, y) - 1) < 1e-3 and abs(d(z, z) - 1) < 1e-3
		and abs(d(x, y)) < 1e-3 and abs(d(y, z)) < 1e-3 and abs(d(x, z)) < 1e-3
end

local function moverCuerpo(j, m)
	if getmetatable(m) ~= CF or not marcoSano(m) then
		return
	end
	local c = j.pr.Character
	if not esObjeto(c) then
		return
	end
	local h = c:FindFirstChildOfClass("Humanoid")
	local raiz = c:FindFirstChild("HumanoidRootPart")
	if not h or not raiz or h.pr.SeatPart ~= nil then
		return
	end
	-- Only where the player walks, and inside that area's force field.
	local centro = centroAPie(j)
	if not centro then
		return
	end
	local dx, dz = m.p.x - centro.x, m.p.z - centro.z
	if dx * dx + dz * dz > RADIO_A_PIE * RADIO_A_PIE then
		return
	end
	raiz.CFrame = m
end

-- Applies one message of player j, from byte `desde` (1 when nil) and at most `maximo` records
-- (no limit when nil), so that the room can spread a long message over several steps. Returns
-- the records applied and, when the limit stopped it, the byte to go on from. A record of an
-- unknown kind ends the message; a malformed value raises, after the records before it were
-- applied.
function R.recibirServidor(j, s, desde: number?, maximo: number?)
	if modo ~= "servidor" or type(s) ~= "string" or not esObjeto(j) then
		return 0, nil
	end
	local i, fin = desde or 1, #s
	local hechos = 0
	while i <= fin do
		if maximo and hechos >= maximo then
			return hechos, i
		end
		hechos += 1
		local k = byte(s, i)
		i += 1
		if k == K_F then
			if i + 4 > fin then
				cortado()
			end
			local id, n = unpack("<I4B", s, i)
			i += 5
			local args = tcreate(n)
			for a = 1, n do
				args[a], i = sacar(s, i, fin, 0, false)
			end
			local o = porRed[id]
			if o and (o.clase == "RemoteEvent" or o.clase == "UnreliableRemoteEvent") then
				o.OnServerEvent:fire(j, tunpack(args, 1, n))
			end
		elseif k == K_G then
			if i + 3 > fin then
				cortado()
			end
			local o = porRed[unpack("<I4", s, i)]
			i += 4
			if o and o.clase == "ProximityPrompt" and o.pr.Enabled ~= false then
				o.Triggered:fire(j)
			end
		elseif k == K_L then
			local c = j.pr.Character
			local h = esObjeto(c) and c:FindFirstChildOfClass("Humanoid")
			if h then
				h.Sit = false
			end
		elseif k == K_C then
			local m
			m, i = sacar(s, i, fin, 0, false)
			moverCuerpo(j, m)
		else
			return hechos, nil
		end
	end
	return hechos, nil
end

---------------------------------------------------------------------------------------------
-- Client: applying batches

local pendientes = {} -- object -> key -> id it waits for (key "@name" for an attribute)
local nPendientes = 0

local function olvidarPendiente(o, clave: string)
	local p = pendientes[o]
	if p and p[clave] then
		p[clave] = nil
		nPendientes -= 1
		if next(p) == nil then
			pendientes[o] = nil
		end
	end
end

-- The engine computes with the frames, vectors and colours of objects: a batch may not put a
-- value of another kind (or nothing) in their place.
local function mismaClase(viejo: any, nuevo: any): boolean
	local t = type(viejo)
	if t == "vector" then
		return type(nuevo) == "vector"
	elseif t == "table" then
		local mt = getmetatable(viejo)
		if mt == CF or mt == C3 then
			return getmetatable(nuevo) == mt
		end
	end
	return true
end

local function asignar(o, nombre: string, v: any, atributo: boolean)
	local clave = if atributo then "@" .. nombre else nombre
	olvidarPendiente(o, clave)
	if getmetatable(v) == FALTA then
		if nPendientes < MAX_PENDIENTES then
			local p = pendientes[o]
			if not p then
				p = {}
				pendientes[o] = p
			end
			p[clave] = v.falta
			nPendientes += 1
		end
		return
	end
	if atributo then
		o:SetAttribute(nombre, v)
		return
	end
	if SIN[nombre] or campos[nombre] or not mismaClase(o.pr[nombre], v) then
		return
	end
	-- While the local character walks its root part is the client's own: only a jump (being
	-- placed somewhere) is taken from the server.
	if nombre == "CFrame" and o == R.raizPropia and getmetatable(v) == CF then
		local aPie = R.aPie
		if aPie and aPie() then
			local ahora = o.CFrame
			if getmetatable(ahora) == CF and magnitud(v.p - ahora.p) <= 10 then
				return
			end
		end
	end
	o[nombre] = v
end

local function ponerPadreCliente(o, p)
	local antes = o.pr.Parent
	o.Parent = p
	if o.clase == "Player" then
		local jugadores = porRed[3]
		if p == jugadores and antes ~= jugadores then
			jugadores.PlayerAdded:fire(o)
		elseif antes == jugadores and p ~= jugadores then
			jugadores.PlayerRemoving:fire(o)
		end
	end
end

local function olvidarIds(o)
	local id = rawget(o, "red")
	if id and porRed[id] == o then
		porRed[id] = nil
	end
	local p = pendientes[o]
	if p then
		for _ in p do
			nPendientes -= 1
		end
		pendientes[o] = nil
	end
	local hijos = o.hijos
	for i = 1, #hijos do
		olvidarIds(hijos[i])
	end
end

local function ponerReloj(t: number)
	if not finito(t) then
		return
	end
	local quiere = t - W.reloj
	local d = W.desfase
	if d == nil or abs(quiere - d) > 2 then
		W.desfase = quiere
	else
		W.desfase = d + (quiere - d) * 0.05
	end
end

local nombresN, valoresN = {}, {}

local function aplicar(s: string)
	local i, fin = 1, #s
	while i <= fin do
		local k = byte(s, i)
		i += 1
		if k == K_T then
			if i + 7 > fin then
				cortado()
			end
			ponerReloj((unpack("<d", s, i)))
			i += 8
		elseif k == K_N then
			if i + 3 > fin then
				cortado()
			end
			local id = unpack("<I4", s, i)
			local clase
			clase, i = nombreEn(s, i + 4, fin)
			if i + 5 > fin then
				cortado()
			end
			local padre, np = unpack("<I4I2", s, i)
			i += 6
			-- The whole record is read before anything is made of it.
			tclear(nombresN)
			tclear(valoresN)
			for a = 1, np do
				nombresN[a], i = nombreEn(s, i, fin)
				valoresN[a], i = sacar(s, i, fin, 0, true)
			end
			if i + 1 > fin then
				cortado()
			end
			local na = unpack("<I2", s, i)
			i += 2
			for a = np + 1, np + na do
				nombresN[a], i = nombreEn(s, i, fin)
				valoresN[a], i = sacar(s, i, fin, 0, true)
			end
			if id ~= 0 then
				local o = porRed[id]
				if not o then
					o = W.nuevo(clase)
					o.red = id
					porRed[id] = o
				end
				for a = 1, np + na do
					asignar(o, nombresN[a], valoresN[a], a > np)
				end
				-- The services and the "Shared" folder stay where each side put them.
				if id >= PRIMER_ID then
					ponerPadreCliente(o, porRed[padre])
				end
			end
		elseif k == K_P or k == K_A then
			if i + 3 > fin then
				cortado()
			end
			local id = unpack("<I4", s, i)
			local nombre, v
			nombre, i = nombreEn(s, i + 4, fin)
			v, i = sacar(s, i, fin, 0, true)
			local o = porRed[id]
			if o then
				asignar(o, nombre, v, k == K_A)
			end
		elseif k == K_H then
			if i + 7 > fin then
				cortado()
			end
			local id, padre = unpack("<I4I4", s, i)
			i += 8
			local o = porRed[id]
			if o and id >= PRIMER_ID then
				ponerPadreCliente(o, porRed[padre])
			end
		elseif k == K_D then
			if i + 3 > fin then
				cortado()
			end
			local id = unpack("<I4", s, i)
			i += 4
			local o = porRed[id]
			if o and id >= PRIMER_ID then
				olvidarIds(o)
				ponerPadreCliente(o, nil)
				o:Destroy()
			end
		elseif k == K_E then
			if i + 4 > fin then
				cortado()
			end
			local id, n = unpack("<I4B", s, i)
			i += 5
			local args = tcreate(n)
			for a = 1, n do
				args[a], i = sacar(s, i, fin, 0, false)
			end
			local o = porRed[id]
			if o and (o.clase == "RemoteEvent" or o.clase == "UnreliableRemoteEvent") then
				o.OnClientEvent:fire(tunpack(args, 1, n))
			end
		else
			error("registro de red desconocido: " .. tostring(k), 0)
		end
	end
end

local function resolverPendientes()
	if nPendientes == 0 then
		return
	end
	local listos = {}
	for o, p in pendientes do
		for clave, id in p do
			local x = porRed[id]
			if x then
				listos[#listos + 1] = { o, clave, x }
			end
		end
	end
	for _, e in listos do
		local o, clave, x = e[1], e[2], e[3]
		olvidarPendiente(o, clave)
		if not o.pr.muerto then
			if byte(clave, 1) == 64 then
				asignar(o, sub(clave, 2), x, true)
			else
				asignar(o, clave, x, false)
			end
		end
	end
end

-- Applies one batch from the server. A bad record raises; the records before it stay applied
-- and placeholders already known are still resolved.
function R.recibirCliente(s)
	if modo ~= "cliente" then
		error("recibirCliente solo en el cliente", 0)
	end
	if type(s) ~= "string" then
		error("el lote de red no es un texto", 0)
	end
	local ok, e = pcall(aplicar, s)
	resolverPendientes()
	if not ok then
		error(e, 0)
	end
end

function R.pendientes(): number
	return nPendientes
end

---------------------------------------------------------------------------------------------
-- Client: requests

local salida = {}

function R.alServidor(remoto, ...)
	if modo ~= "cliente" or not esObjeto(remoto) then
		return
	end
	local id = rawget(remoto, "red")
	if not id then
		return
	end
	local n = select("#", ...)
	if n > MAX_ARGUMENTOS then
		n = MAX_ARGUMENTOS
	end
	tclear(enCurso)
	local partes = tcreate(n + 1)
	partes[1] = pack("<BI4B", K_F, id, n)
	for a = 1, n do
		partes[a + 1] = poner((select(a, ...)), 0)
	end
	salida[#salida + 1] = concat(partes)
end

function R.prompt(aviso)
	if modo ~= "cliente" or not esObjeto(aviso) then
		return
	end
	local id = rawget(aviso, "red")
	if id then
		salida[#salida + 1] = pack("<BI4", K_G, id)
	end
end

function R.levantarse()
	if modo == "cliente" then
		salida[#salida + 1] = pack("<B", K_L)
	end
end

function R.cuerpo(marco)
	if modo == "cliente" and getmetatable(marco) == CF then
		salida[#salida + 1] = pack("<B", K_C) .. poner(marco, 0)
	end
end

function R.volcarCliente(): string
	if #salida == 0 then
		return ""
	end
	local s = concat(salida)
	tclear(salida)
	return s
end

---------------------------------------------------------------------------------------------
-- Start

function R.iniciar(mundo, m: string)
	if m ~= "servidor" and m ~= "cliente" then
		error("modo de red desconocido: " .. tostring(m), 2)
	end
	W = mundo
	modo = m
	geo = W.geo
	CF = getmetatable(geo.CFrame.identity)
	C3 = getmetatable(geo.Color3.new())
	I = W.I
	campos = W.campos or {}
	R.modo = m
	for id, n in SERVICIOS do
		local s = W.servicio(n)
		s.red = id
		porRed[id] = s
		raices[s] = true
	end
	local compartido = W.compartido
	compartido.red = 6
	compartido.noRedHijos = true
	porRed[6] = compartido
	local camara = W.espacio.pr.CurrentCamera
	if camara then
		camara.noRed = true
	end
	W.red = R
	if m == "servidor" then
		-- Whatever already lies in the tree has its id before the first hook runs, so that
		-- every replicated parent has one.
		for id = 1, #SERVICIOS do
			numerar(porRed[id])
		end
		W.alPadre = alPadre
		W.alCambio = alCambio
		W.alDestruir = alDestruir
	end
end

return R
